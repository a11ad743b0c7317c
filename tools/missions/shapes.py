"""Small builders of scene-object dicts shared by the mission modules."""
import math


def r2(v):
    return round(v, 2)


def vec(*values):
    return [r2(v) for v in values]


def obj(name, pos=None, yaw=None, children=None, components=None, **keys):
    o = {"name": name}
    o.update(keys)
    if pos is not None:
        o["position"] = vec(*pos)
    if yaw is not None:
        o["rotation"] = [0, r2(yaw % 360), 0]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(material, kind="box", shadows=True):
    return {"type": "MeshRenderer", "mesh": kind, "materials": ["materials/" + material], "castShadows": shadows}


def part(name, pos, scale, material, kind="box", shadows=True, **keys):
    return obj(name, pos, scale=vec(*scale), components=[mesh(material, kind, shadows)], **keys)


def trigger(size, centre=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": vec(*size), "center": vec(*centre)}


def instance(template, name, pos, yaw=0, **keys):
    o = {"template": template, "name": name, "position": vec(*pos), "rotation": [0, r2(yaw % 360), 0]}
    o.update(keys)
    return o


def marker(sprite, color, size=0.07, **keys):
    m = {"type": "MinimapMarker", "sprite": sprite, "color": list(color), "size": size}
    m.update(keys)
    return m


def heading(a, b):
    """Yaw from point a to point b (0 north, 90 east)."""
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])) % 360


def length(points):
    return sum(math.hypot(b[0] - a[0], b[2] - a[2]) for a, b in zip(points, points[1:]))


def along(p, yaw, ahead, right=0.0):
    r = math.radians(yaw)
    fx, fz = math.sin(r), math.cos(r)
    return [p[0] + fx * ahead + fz * right, p[1], p[2] + fz * ahead - fx * right]
