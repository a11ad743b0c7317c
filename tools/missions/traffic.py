"""What moves in the city besides the player and the criminals: traffic zones
with their road paths and cars, pedestrians on the pavements, shuttle cars,
rolling tyres and the circling motorbike."""
import math
from types import SimpleNamespace

from .shapes import along, heading, instance, length, obj, part, trigger, vec

SHAPES = ["sedan", "hatch", "van", "pickup"]
PAINTS = ["red", "blue", "white", "yellow", "green", "silver", "orange", "teal", "sky", "darkred"]
SENSOR_LAYER = 14   # the layer the traffic cars' own rays look past
# Trigger sensors of a traffic car: name, centre and size in the car's frame.
SENSORS = [
    ("BRSensor", (0, 0.8, 4.6), (1.6, 1.2, 4.2)),
    ("FSRSensor", (0.75, 0.8, 3.6), (0.5, 1.0, 2.0)),
    ("FARSensor", (1.5, 0.8, 3.2), (0.8, 1.0, 1.6)),
    ("FSLSensor", (-0.75, 0.8, 3.6), (0.5, 1.0, 2.0)),
    ("FALSensor", (-1.5, 0.8, 3.2), (0.8, 1.0, 1.6)),
    ("LSLSensor", (1.35, 0.8, 0), (0.5, 1.0, 3.0)),
    ("RSSensor", (-1.35, 0.8, 0), (0.5, 1.0, 3.0)),
    ("FMLSensor", (0, 0.8, 2.7), (0.8, 1.0, 0.8)),
]
PEDESTRIANS = ["person_man", "person_woman"]
WALK_SPEED = 1.4       # m/s
SHUTTLE_SPEED = 600    # the shuttle's speed field: velocity = forward x speed x frame time


def build(city, data):
    zones, paths = [], []
    for z, zone in enumerate(data["traffic"]):
        children, centres = [], []
        for l, loop in enumerate(zone["loops"]):
            nodes = city.lane_loop(loop["block"])
            path_name = "Path%d" % l
            children.append(obj(path_name, components=[{"type": "PathScripts"}],
                                children=[obj("N%d" % k, p, yaw=heading(p, nodes[(k + 1) % len(nodes)]))
                                          for k, p in enumerate(nodes)]))
            children += cars_on(nodes, loop["cars"], "TrafficZones/%s/%s" % (zone["name"], path_name), z * 7 + l * 3, l)
            children += braking_sectors(nodes, l)
            centres += nodes
        cx = sum(p[0] for p in centres) / len(centres)
        cz = sum(p[2] for p in centres) / len(centres)
        zone_obj = obj(zone["name"], (cx, 0, cz), components=[{"type": "AICarZones"}], children=children)
        for c in zone_obj["children"]:   # the zone sits at its centre; its contents keep their city positions
            shift(c, -cx, -cz)
        zones.append(zone_obj)
        paths.append("TrafficZones/" + zone["name"])
    return SimpleNamespace(root=obj("TrafficZones", children=zones), paths=paths)


def shift(o, dx, dz):
    if "position" in o:
        o["position"] = vec(o["position"][0] + dx, o["position"][1], o["position"][2] + dz)
    else:
        for c in o.get("children", []):
            shift(c, dx, dz)


def cars_on(nodes, count, path, seed, loop):
    """Cars spread along a loop, each heading for the node after the street it stands on."""
    total = length(nodes + [nodes[0]])
    cars = []
    for i in range(count):
        at, k = (i + 0.5) * total / count, 0
        while True:
            a, b = nodes[k], nodes[(k + 1) % len(nodes)]
            leg = math.hypot(b[0] - a[0], b[2] - a[2])
            if at <= leg:
                break
            at -= leg
            k = (k + 1) % len(nodes)
        yaw = heading(a, b)
        pos = along(a, yaw, at)
        n = seed + i
        car = instance("car_traffic_" + SHAPES[n % len(SHAPES)], "Traffic%d_%d" % (loop, i), pos, yaw, tag="AI",
                       set={".": {"CarPaint": {"paint": "materials/car_paint_" + PAINTS[n % len(PAINTS)]}}},
                       components=[{"type": "AICarScript", "pathGroup": path, "currentPathObj": (k + 1) % len(nodes),
                                    "topSpeed": 38 + (n % 3) * 6, "maxTorque": 500}],
                       children=sensors())
        cars.append(car)
    return cars


def sensors():
    out = [obj(name, layer=SENSOR_LAYER, tag="sensor", components=[trigger(size, centre), {"type": "SensorSR"}])
           for name, centre, size in SENSORS]
    out.append(obj("Roof", layer=SENSOR_LAYER, tag="top",
                   components=[trigger((1.6, 0.4, 2.4), (0, 1.75, -0.2)), {"type": "Respawn"}]))
    return out


def braking_sectors(nodes, loop):
    """A sector across the lane before every corner, where cars close behind others slow down."""
    out = []
    for k in range(0, len(nodes), 2):
        a, b = nodes[k], nodes[(k + 1) % len(nodes)]
        yaw = heading(a, b)
        out.append(obj("Sector%d_%d" % (loop, k), along(b, yaw, -14), yaw=yaw, tag="road",
                       components=[trigger((7, 3, 10), (0, 1.5, 0)),
                                   {"type": "BrakingSectorScript", "maxBreakTorque": 1800, "minCarSpeed": 25}]))
    return out


def movers(city, data):
    children = []
    for i, block in enumerate(data["pedestrians"]):
        children.append(pedestrian(city, block, i))
    for i, shuttle in enumerate(data["shuttles"]):
        children.append(shuttle_car(city, shuttle, i))
    for i, tyre in enumerate(data["tyres"]):
        children.append(rolling_tyre(city, tyre, i))
    children.append(motorbike(city, data["bike"]))
    children.append(explosion("BustExplosion"))
    children.append(explosion("CrashExplosion"))
    return obj("CityLife", children=children)


def explosion(name):
    """The fireball a mission puts on a wrecked car: the effect object goes to the car's origin, at
    the bottom of the body, so the fire itself burns at roof height around it."""
    fire = instance("fx_explosion", "Fire", (0, 1.7, 0), set={".": {"ParticleSystem": {"emitRadius": 1.4}}})
    return obj(name, (0, -50, 0), active=False, children=[fire])


def pedestrian(city, block, i):
    corners = city.pavement_loop(block)
    start = (i * 3) % len(corners)
    points = corners[start:] + corners[:start]
    name = "Walk%d" % i
    walker = instance(PEDESTRIANS[i % 2], "Pedestrian%d" % i, points[0], heading(points[0], points[1]),
                      set={".": {"Boys_Animation_play" if i % 2 == 0 else "Girl_Animation_play": {"animationType": "Walk"}}},
                      components=[{"type": "HumanAI", "wayPointsObject": "CityLife/%s/Points" % name, "speed": WALK_SPEED}])
    # The way points' parent counts as point 0 and is never walked to.
    return obj(name, children=[obj("Points", children=[obj("P%d" % k, p) for k, p in enumerate(points)]), walker])


def shuttle_car(city, spec, i):
    """A car shuttling along a street on one row: it starts at the east end heading west."""
    a, b = city.junctions[spec["from"]], city.junctions[spec["to"]]
    west, east = (a, b) if a[0] < b[0] else (b, a)
    z = west[2] - city.lane_offset(0)
    setback = city.half_road + city.pavement + 6
    start, end = [east[0] - setback, 0, z], [west[0] + setback, 0, z]
    name = "Shuttle%d" % i
    car = instance("car_traffic_van", "Car", start, 270, tag="AI",
                   set={".": {"CarController": {"enabled": False}, "CarPaint": {"paint": "materials/car_paint_orange"}}},
                   components=[{"type": "CarAI", "speed": SHUTTLE_SPEED, "startPoint": "CityLife/%s/Start" % name,
                                "endPoint": "CityLife/%s/End" % name}])
    return obj(name, children=[obj("Start", start, yaw=270), obj("End", end, yaw=90), car])


def rolling_tyre(city, spec, i):
    x, z = city.blocks[spec["block"]].at(*spec["at"])
    return obj("Tyre%d" % i, (x, 0.5, z), components=[
        {"type": "Rigidbody", "mass": 25, "freezeRotationY": True},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "Tyer", "force": 4, "movementChangeTime": 2.5, "isLeftMove": i % 2 == 1}],
        children=[part("Rubber", (0, 0, 0), (1, 0.32, 1), "car_tyre", "cylinder", rotation=[0, 0, 90]),
                  part("Rim", (0, 0, 0), (0.55, 0.34, 0.55), "metal", "cylinder", rotation=[0, 0, 90])])


def motorbike(city, spec):
    """A stunt rider circling the point named "Point" on a square."""
    x, z = city.blocks[spec["block"]].at(*spec["at"])
    r = spec["radius"]
    bike = obj("Motorbike", (x + r, 0, z), yaw=180, components=[{"type": "BIkeRotation", "target": "CityLife/Stunt/Point"}],
               children=[part("Frame", (0, 0.65, 0), (0.3, 0.35, 1.5), "car_paint_red"),
                         part("Tank", (0, 0.9, 0.2), (0.36, 0.22, 0.5), "car_paint_black"),
                         part("WheelF", (0, 0.33, 0.72), (0.66, 0.12, 0.66), "car_tyre", "cylinder", rotation=[0, 0, 90]),
                         part("WheelR", (0, 0.33, -0.72), (0.66, 0.14, 0.66), "car_tyre", "cylinder", rotation=[0, 0, 90]),
                         part("Bars", (0, 1.05, 0.55), (0.7, 0.05, 0.05), "metal"),
                         part("Rider", (0, 1.25, -0.1), (0.42, 0.62, 0.32), "shirt_black"),
                         part("Helmet", (0, 1.7, 0), (0.3, 0.3, 0.3), "car_paint_white", "sphere")])
    return obj("Stunt", children=[obj("Point", (x, 0, z)), bike])
