"""The city's static geometry as scene objects: ground, streets and their
markings, blocks with pavements and kerbs, buildings, parks, squares, the
police station, street furniture and ramps.

Everything here stands still: renderers are marked static so the renderer
can merge them by material, and nothing gets a per-frame component. Solid
things carry box colliders; what cars drive on is tagged "road" (traffic
sensors look past it), what they crash into "obstacle".
"""
import math
import random

FLOOR = 3.3          # storey height
ROAD_TAG = "road"
SOLID_TAG = "obstacle"


def r2(v):
    return round(v, 2)


def vec(*values):
    return [r2(v) for v in values]


def renderer(material, mesh="box", shadows=True):
    """The city never moves: its renderers are static, so the renderer merges them by material."""
    return {"type": "MeshRenderer", "mesh": mesh, "materials": ["materials/" + material],
            "castShadows": shadows, "isStatic": True}


def shape(name, pos, scale, material, mesh="box", rotation=None, shadows=True):
    o = {"name": name, "position": vec(*pos), "scale": vec(*scale),
         "components": [renderer(material, mesh, shadows)]}
    if rotation:
        o["rotation"] = vec(*rotation)
    return o


def solid(o, size, centre=(0, 0, 0), tag=SOLID_TAG):
    """Gives an object a box collider of `size` (in its own units) around `centre`."""
    o["tag"] = tag
    o["components"].append({"type": "BoxCollider", "size": vec(*size), "center": vec(*centre)})
    return o


def group(name, children, pos=(0, 0, 0), **keys):
    o = {"name": name}
    if any(pos):
        o["position"] = vec(*pos)
    o.update(keys)
    o["children"] = children
    return o


def instance(template, name, pos, yaw=0, **keys):
    o = {"template": template, "name": name, "position": vec(*pos)}
    if yaw:
        o["rotation"] = [0, r2(yaw % 360), 0]
    o.update(keys)
    return o


def split(length, low, high, rnd):
    """Widths filling `length`, each about within [low, high]."""
    count = max(1, round(length / ((low + high) / 2)))
    weights = [rnd.uniform(0.8, 1.2) for _ in range(count)]
    total = sum(weights)
    return [length * w / total for w in weights]


class CityBuilder:
    def __init__(self, city, layout):
        self.city = city
        self.layout = layout
        self.rnd = random.Random(layout.get("seed", 1))
        self.styles = layout["styles"]
        self.building_count = 0

    # ------------------------------------------------------------ whole city

    def build(self):
        return group("City", [self.ground(), self.streets(), self.blocks(), self.furniture(),
                              self.ramps(), self.outskirts()])

    def extent(self):
        c = self.city
        edge = c.half_road
        return (c.columns[0] - edge, c.rows[0] - edge, c.columns[-1] + edge, c.rows[-1] + edge)

    def ground(self):
        x0, z0, x1, z1 = self.extent()
        cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
        # The asphalt under every street; blocks stand on it as raised slabs.
        asphalt = solid(shape("Asphalt", (cx, -0.25, cz), (w, 0.5, d), "city_asphalt", shadows=False),
                        (1, 1, 1), tag=ROAD_TAG)
        # Open land round the city, a hand's breadth lower so the two never fight.
        land = solid(shape("Land", (cx, -0.3, cz), (w + 1600, 0.5, d + 1600), "city_grass", shadows=False),
                     (1, 1, 1), tag=ROAD_TAG)
        # The pavement outside the ring streets.
        p, k = self.city.pavement, self.city.kerb_height
        rim = []
        for name, (x, z, sx, sz) in {
                "South": (cx, z0 - p / 2, w + 2 * p, p), "North": (cx, z1 + p / 2, w + 2 * p, p),
                "West": (x0 - p / 2, cz, p, d), "East": (x1 + p / 2, cz, p, d)}.items():
            rim.append(solid(shape("Rim" + name, (x, k / 2, z), (sx, k, sz), "city_pavement", shadows=False),
                             (1, 1, 1), tag=ROAD_TAG))
        return group("Ground", [asphalt, land] + rim)

    # ------------------------------------------------------------ streets

    def streets(self):
        children = []
        for a, b in self.city.streets():
            children += self.markings(a, b)
        return group("Streets", children)

    def markings(self, a, b):
        """Centre line, lane dashes and stop lines of the street from a to b."""
        c = self.city
        pa, pb = c.junctions[a], c.junctions[b]
        along_x = pa[2] == pb[2]
        start = (pa[0] if along_x else pa[2]) + c.half_road + 1.5
        end = (pb[0] if along_x else pb[2]) - c.half_road - 1.5
        fixed = pa[2] if along_x else pa[0]
        y = 0.012

        def strip(name, s0, s1, across, width, material):
            mid, length = (s0 + s1) / 2, s1 - s0
            if along_x:
                return shape(name, (mid, y, fixed + across), (length, 0.02, width), material, shadows=False)
            return shape(name, (fixed + across, y, mid), (width, 0.02, length), material, shadows=False)

        tag = "%s%s" % (a, b)
        out = [strip("Centre%sL" % tag, start, end, -0.18, 0.14, "city_line_yellow"),
               strip("Centre%sR" % tag, start, end, 0.18, 0.14, "city_line_yellow")]
        dash, gap = 6.0, 14.0
        for lane in range(1, c.lanes):
            across = c.lane_width * lane
            s, i = start + gap / 2, 0
            while s + dash <= end:
                for sign in (-1, 1):
                    out.append(strip("Dash%s_%d_%d" % (tag, lane * sign, i), s, s + dash, across * sign, 0.13,
                                     "city_line_white"))
                s, i = s + dash + gap, i + 1
        # Stop lines across the lanes that come into each junction.
        half = c.half_road / 2
        out.append(strip("Stop%sA" % tag, start - 0.4, start, half, c.half_road - 0.4, "city_line_white"))
        out.append(strip("Stop%sB" % tag, end, end + 0.4, -half, c.half_road - 0.4, "city_line_white"))
        return out

    # ------------------------------------------------------------ blocks

    def blocks(self):
        return group("Blocks", [self.block(b) for b in sorted(self.city.blocks.values(), key=lambda b: b.name)])

    def block(self, b):
        c = self.city
        k, p = c.kerb_height, c.pavement
        (cx, cz), (w, d) = b.centre, b.size
        slab = solid(shape("Pavement", (0, k / 2, 0), (w, k, d), "city_pavement", shadows=False), (1, 1, 1),
                     tag=ROAD_TAG)
        kerbs = [shape("KerbS", (0, k / 2 + 0.01, -d / 2 + 0.15), (w, k + 0.02, 0.3), "city_kerb", shadows=False),
                 shape("KerbN", (0, k / 2 + 0.01, d / 2 - 0.15), (w, k + 0.02, 0.3), "city_kerb", shadows=False),
                 shape("KerbW", (-w / 2 + 0.15, k / 2 + 0.01, 0), (0.3, k + 0.02, d - 0.6), "city_kerb",
                       shadows=False),
                 shape("KerbE", (w / 2 - 0.15, k / 2 + 0.01, 0), (0.3, k + 0.02, d - 0.6), "city_kerb",
                       shadows=False)]
        inner = (w - 2 * p, d - 2 * p)
        content = {"buildings": self.building_block, "park": self.park, "square": self.square,
                   "police": self.police_block}[b.kind](b, inner)
        return group("Block" + b.name, [slab] + kerbs + content, (cx, 0, cz))

    def lot_ground(self, inner, material):
        k = self.city.kerb_height
        return shape("Lot", (0, k + 0.01, 0), (inner[0], 0.02, inner[1]), material, shadows=False)

    def building_block(self, b, inner):
        style = self.styles[b.style]
        rnd = self.rnd
        w, d = inner
        out = [self.lot_ground(inner, "city_lot")]
        depth_s = rnd.uniform(*style["depth"])
        depth_n = rnd.uniform(*style["depth"])
        # Rows of buildings along the south and north streets span the block;
        # the west and east ones fill the sides between them.
        depth_side = min(style["depth"][1], w / 2 - 8)
        between = d - depth_s - depth_n - 4
        for side, length in (("S", w), ("N", w), ("W", between), ("E", between)):
            if length < style["frontage"][0] * 0.6:
                continue
            depth = {"S": depth_s, "N": depth_n}.get(side, depth_side)
            offset = -length / 2
            for frontage in split(length, *style["frontage"], rnd):
                gap = rnd.uniform(1.0, 4.0)
                fw = frontage - gap
                fd = rnd.uniform(max(style["depth"][0], depth * 0.7), depth)
                setback = rnd.uniform(0.0, 1.5)
                along = offset + frontage / 2
                if side == "S":
                    at, size = (along, -d / 2 + setback + fd / 2), (fw, fd)
                elif side == "N":
                    at, size = (along, d / 2 - setback - fd / 2), (fw, fd)
                elif side == "W":
                    at, size = (-w / 2 + setback + fd / 2, along + (depth_s - depth_n) / 2), (fd, fw)
                else:
                    at, size = (w / 2 - setback - fd / 2, along + (depth_s - depth_n) / 2), (fd, fw)
                out.append(self.building(at, size, style))
                offset += frontage
        # A few trees in the courtyard the rows leave open.
        yard = (-w / 2 + depth_side + 6, -d / 2 + depth_s + 6, w / 2 - depth_side - 6, d / 2 - depth_n - 6)
        if yard[2] - yard[0] > 10 and yard[3] - yard[1] > 10:
            out += self.trees(4, yard)
        return out

    def building(self, at, size, style, walls=None, storeys=None):
        """A building on a lot: a body, a window band per storey, a roof.
        Tall ones may be glass towers with stone bands every few storeys."""
        rnd = self.rnd
        self.building_count += 1
        name = "Building%d" % self.building_count
        storeys = storeys or rnd.randint(*style["storeys"])
        height = storeys * FLOOR + 0.8
        w, d = size
        wall = walls or rnd.choice(style["walls"])
        # Past ten storeys a building is a glass tower: a window band per storey would cost too many shapes.
        tower = storeys > 10 or (storeys >= 8 and rnd.random() < style.get("glassTowers", 0))
        body = shape("Body", (0, height / 2, 0), (w, height, d), "city_curtain" if tower else "city_wall_" + wall)
        parts = [body]
        if tower:
            for i, level in enumerate(range(3, storeys, 3)):
                parts.append(shape("Band%d" % i, (0, level * FLOOR, 0), (w + 0.2, 0.8, d + 0.2),
                                   "city_wall_" + wall, shadows=False))
        else:
            glass = rnd.choice(("city_window", "city_window_blue", "city_window_warm"))
            for level in range(storeys):
                tall = level == 0 and style is not self.styles["residential"] and style is not self.styles["industrial"]
                band_h = 2.3 if tall else 1.4
                parts.append(shape("Windows%d" % level, (0, level * FLOOR + (1.5 if tall else 1.9), 0),
                                   (w + 0.14, band_h, d + 0.14), "city_shopfront" if tall else glass,
                                   shadows=False))
        parts.append(shape("Roof", (0, height + 0.25, 0), (w + 0.4, 0.5, d + 0.4), "city_" + rnd.choice(style["roofs"])))
        if rnd.random() < 0.5 and min(w, d) > 12:
            parts.append(shape("Plant", (rnd.uniform(-w / 5, w / 5), height + 1.4, rnd.uniform(-d / 5, d / 5)),
                               (w * 0.25, 1.8, d * 0.25), "city_roof_unit"))
        o = group(name, parts, (at[0], self.city.kerb_height, at[1]))
        o["tag"] = SOLID_TAG
        o["components"] = [{"type": "BoxCollider", "size": vec(w, height, d), "center": vec(0, height / 2, 0)}]
        return o

    def trees(self, count, area, avoid=()):
        """Trees scattered over a rectangle (x0, z0, x1, z1), clear of the `avoid` rectangles."""
        rnd, out, k = self.rnd, [], self.city.kerb_height
        x0, z0, x1, z1 = area
        tries = 0
        while len(out) < count and tries < count * 20:
            tries += 1
            x, z = rnd.uniform(x0, x1), rnd.uniform(z0, z1)
            if any(ax0 - 3 < x < ax1 + 3 and az0 - 3 < z < az1 + 3 for ax0, az0, ax1, az1 in avoid):
                continue
            template = rnd.choice(("city_tree_round", "city_tree_round", "city_tree_pine"))
            out.append(instance(template, "Tree%d" % len(out), (x, k, z), rnd.uniform(0, 360),
                                scale=r2(rnd.uniform(0.8, 1.3))))
        return out

    def park(self, b, inner):
        w, d = inner
        k = self.city.kerb_height
        paths = [shape("PathEW", (0, k + 0.03, 0), (w, 0.02, 4), "city_path", shadows=False),
                 shape("PathNS", (0, k + 0.03, 0), (4, 0.02, d), "city_path", shadows=False)]
        pond = shape("Pond", (w * 0.22, k + 0.04, d * 0.22), (26, 0.02, 18), "city_water", mesh="cylinder",
                     shadows=False)
        clear = [(-w / 2, -3, w / 2, 3), (-3, -d / 2, 3, d / 2), (w * 0.22 - 14, d * 0.22 - 10, w * 0.22 + 14, d * 0.22 + 10)]
        for ramp in self.layout.get("ramps", []):
            if ramp["block"] == b.name:
                u, v = ramp["at"]
                clear.append(((u - 0.5) * w - 14, (v - 0.5) * d - 14, (u - 0.5) * w + 14, (v - 0.5) * d + 14))
        return [self.lot_ground(inner, "city_grass"), pond] + paths + self.benches(4, w, d) + \
            self.trees(34, (-w / 2 + 4, -d / 2 + 4, w / 2 - 4, d / 2 - 4), clear)

    def benches(self, count, w, d):
        k = self.city.kerb_height
        spots = [(6, 10, 90), (-6, -10, 270), (10, -6, 0), (-10, 6, 180)]
        return [instance("city_bench", "Bench%d" % i, (x, k, z), yaw) for i, (x, z, yaw) in enumerate(spots[:count])]

    def square(self, b, inner):
        """An open paved square: crossing walks to a fountain in the middle, a
        ring of trees round it, planted corners, and room for the ramps."""
        w, d = inner
        k = self.city.kerb_height
        out = [self.lot_ground(inner, "city_plaza"),
               shape("WalkEW", (0, k + 0.03, 0), (w, 0.02, 8), "city_paving", shadows=False),
               shape("WalkNS", (0, k + 0.03, 0), (8, 0.02, d), "city_paving", shadows=False),
               instance("city_fountain", "Fountain", (0, k, 0))]
        out += self.benches(4, w, d)
        for i in range(12):
            angle = math.radians(i * 30 + 15)
            out.append(instance("city_tree_round", "RingTree%d" % i, (math.cos(angle) * 24, k, math.sin(angle) * 24),
                                i * 40, scale=0.9))
        for i, (u, v) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
            x, z = u * (w / 2 - 10), v * (d / 2 - 10)
            out.append(solid(shape("Planter%d" % i, (x, k + 0.35, z), (9, 0.7, 9), "city_planter"), (1, 1, 1)))
            out.append(instance("city_tree_round", "PlanterTree%d" % i, (x, k + 0.7, z), 45 * i))
        return out

    def police_block(self, b, inner):
        """The police station faces the south street, with its car park in front."""
        w, d = inner
        k = self.city.kerb_height
        out = [self.lot_ground(inner, "city_lot")]
        station_w, station_d = 64, 30
        station_z = -d / 2 + 26 + station_d / 2
        station = self.building((0, station_z), (station_w, station_d), self.styles["midtown"], walls="white",
                                storeys=4)
        station["name"] = "PoliceStation"
        station["components"].append({"type": "MinimapMarker", "sprite": "icon:f132", "color": [0.3, 0.55, 1.0, 1.0],
                                      "size": 0.09, "keepOnEdge": True, "order": 5})
        station["children"].append(shape("Stripe", (0, 4.6, 0), (station_w + 0.3, 1.2, station_d + 0.3),
                                         "city_police_blue", shadows=False))
        station["children"].append(shape("Beacon", (station_w / 2 - 6, 4 * FLOOR + 2.2, -station_d / 2 + 4),
                                         (3, 2.2, 3), "city_police_beacon"))
        station["children"].append(shape("Porch", (0, 3.4, -station_d / 2 - 3), (16, 0.4, 6), "city_police_blue"))
        out.append(station)
        # Parking bays in front: white lines on the lot.
        for i in range(9):
            x = -24 + i * 6
            out.append(shape("Bay%d" % i, (x, k + 0.03, -d / 2 + 12), (0.15, 0.02, 9), "city_line_white",
                             shadows=False))
        out.append(instance("city_flagpole", "Flagpole", (-station_w / 2 - 6, k, -d / 2 + 8)))
        rest = (-w / 2 + 4, station_z + station_d / 2 + 6, w / 2 - 4, d / 2 - 4)
        side = self.styles["midtown"]
        for i, x in enumerate((-w / 2 + 22, w / 2 - 22)):
            out.append(self.building((x, d / 2 - 22), (36, 34), side))
        return out + self.trees(8, rest, [(-w / 2, d / 2 - 40, -w / 2 + 42, d / 2), (w / 2 - 42, d / 2 - 40, w / 2, d / 2)])

    # ------------------------------------------------------------ furniture

    def furniture(self):
        return group("Furniture", self.street_lights() + self.traffic_lights())

    def street_lights(self):
        """A lamp halfway along every street."""
        c, out = self.city, []
        edge = c.half_road + 0.8
        for a, b in c.streets():
            pa, pb = c.junctions[a], c.junctions[b]
            along_x = pa[2] == pb[2]
            s0, s1 = (pa[0], pb[0]) if along_x else (pa[2], pb[2])
            fixed = pa[2] if along_x else pa[0]
            # One lamp a street, on alternate sides of neighbouring streets.
            sign = 1 if (ord(a[0]) + int(a[1:])) % 2 else -1
            s = (s0 + s1) / 2
            # The arm reaches over the road: towards -sign across it.
            if along_x:
                pos, yaw = (s, c.kerb_height, fixed + sign * edge), 180 if sign > 0 else 0
            else:
                pos, yaw = (fixed + sign * edge, c.kerb_height, s), 270 if sign > 0 else 90
            out.append(instance("city_street_light", "Lamp%s%s" % (a, b), pos, yaw))
        return out

    def traffic_lights(self):
        """Two signals at every inner junction, on opposite corners."""
        c, out = self.city, []
        corner = c.half_road + 1.0
        for name, (x, _, z) in sorted(c.junctions.items()):
            col, row = ord(name[0]) - ord("A"), int(name[1:]) - 1
            if col in (0, len(c.columns) - 1) or row in (0, len(c.rows) - 1):
                continue
            for i, (sx, sz, yaw) in enumerate(((1, -1, 0), (-1, 1, 180))):
                lit = {"Head/Red": {"active": i == 0}, "Head/Green": {"active": i == 1}}
                out.append(instance("city_traffic_light", "Signal%s%d" % (name, i),
                                    (x + sx * corner, c.kerb_height, z + sz * corner), yaw, set=lit))
        return out

    # ------------------------------------------------------------ ramps, outskirts

    def ramps(self):
        out = []
        for i, ramp in enumerate(self.layout.get("ramps", [])):
            b = self.city.blocks[ramp["block"]]
            x, z = b.at(*ramp["at"])
            out.append(instance("city_ramp", "Ramp%d" % i, (x, self.city.kerb_height + 0.02, z), ramp["yaw"]))
        return group("Ramps", out)

    def outskirts(self):
        """A belt of trees round the city, so its edge meets woods rather than nothing."""
        x0, z0, x1, z1 = self.extent()
        p = self.city.pavement
        band = 40
        areas = [(x0 - band, z0 - band, x1 + band, z0 - p - 4), (x0 - band, z1 + p + 4, x1 + band, z1 + band),
                 (x0 - band, z0, x0 - p - 4, z1), (x1 + p + 4, z0, x1 + band, z1)]
        out = []
        for i, area in enumerate(areas):
            for tree in self.trees(22, area):
                tree["name"] = "Edge%d%s" % (i, tree["name"])
                tree["position"][1] = 0
                out.append(tree)
        return group("Outskirts", out)
