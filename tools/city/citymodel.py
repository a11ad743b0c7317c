"""The city as the missions see it: the street grid, its blocks, lanes and
named places, resolved from content/city/layout.json.

Traffic drives on the right. Yaw is in degrees about +y, 0 facing north
(+z) and 90 facing east (+x), as in the scene files.
"""
import heapq
import math

SIDES = ("south", "north", "west", "east")
# The way along a block side that has the block on the driver's right.
SIDE_YAW = {"south": 270.0, "north": 90.0, "west": 0.0, "east": 180.0}


def forward(yaw):
    r = math.radians(yaw)
    return (math.sin(r), math.cos(r))


def right_of(d):
    """The right-hand side of a horizontal direction (x, z)."""
    return (d[1], -d[0])


def point(x, z, y=0.0):
    return [round(x, 2), round(y, 2), round(z, 2)]


class Block:
    def __init__(self, name, column, row, letter, spec, bounds):
        self.name = name
        self.column = column
        self.row = row
        self.letter = letter
        self.kind = spec["kind"]
        self.style = spec.get("style")
        self.x0, self.z0, self.x1, self.z1 = bounds  # the kerb line all round

    @property
    def centre(self):
        return ((self.x0 + self.x1) / 2, (self.z0 + self.z1) / 2)

    @property
    def size(self):
        return (self.x1 - self.x0, self.z1 - self.z0)

    def at(self, u, v):
        """A point of the block by fractions west-east and south-north."""
        return (self.x0 + (self.x1 - self.x0) * u, self.z0 + (self.z1 - self.z0) * v)


class City:
    def __init__(self, layout):
        street = layout["street"]
        self.lanes = street["lanesEachWay"]
        self.lane_width = street["laneWidth"]
        self.pavement = street["pavement"]
        self.kerb_height = street["kerbHeight"]
        self.half_road = self.lanes * self.lane_width
        self.columns = layout["columns"]
        self.rows = layout["rows"]
        if sorted(self.columns) != self.columns or sorted(self.rows) != self.rows:
            raise ValueError("layout: columns and rows must grow from west to east and south to north")
        self.junctions = {}
        for c, x in enumerate(self.columns):
            for r, z in enumerate(self.rows):
                self.junctions[self.junction_name(c, r)] = point(x, z)
        self.blocks = self._blocks(layout)
        self.places = {name: self._place(name, spec) for name, spec in layout.get("places", {}).items()}

    # ------------------------------------------------------------ naming

    @staticmethod
    def junction_name(column, row):
        return "%s%d" % (chr(ord("A") + column), row + 1)

    def _grid_of(self, name):
        column, row = ord(name[0]) - ord("A"), int(name[1:]) - 1
        return column, row

    def _blocks(self, layout):
        rows_text = layout["blocks"]
        columns, rows = len(self.columns) - 1, len(self.rows) - 1
        if len(rows_text) != rows or any(len(line) != columns for line in rows_text):
            raise ValueError("layout: \"blocks\" needs %d lines of %d letters" % (rows, columns))
        blocks = {}
        for line_index, line in enumerate(rows_text):
            row = rows - 1 - line_index  # the north row is written first
            for column, letter in enumerate(line):
                if letter not in layout["legend"]:
                    raise ValueError("layout: block letter %r is not in the legend" % letter)
                name = self.junction_name(column, row)
                edge = self.half_road
                bounds = (self.columns[column] + edge, self.rows[row] + edge,
                          self.columns[column + 1] - edge, self.rows[row + 1] - edge)
                blocks[name] = Block(name, column, row, letter, layout["legend"][letter], bounds)
        return blocks

    # ------------------------------------------------------------ lanes

    def lane_offset(self, lane=None):
        """Distance of a lane's centre from the centre line; lane 0 is the inner one."""
        lane = self.lanes - 1 if lane is None else lane
        return self.lane_width * (lane + 0.5)

    def _side_street(self, block, side):
        """The street along a block side: its junctions in the driving direction."""
        c, r = block.column, block.row
        ends = {"south": ((c + 1, r), (c, r)), "north": ((c, r + 1), (c + 1, r + 1)),
                "west": ((c, r), (c, r + 1)), "east": ((c + 1, r + 1), (c + 1, r))}[side]
        return [self.junction_name(*end) for end in ends]

    def _place(self, name, spec):
        block = self.blocks.get(spec["block"])
        if block is None or spec["side"] not in SIDES:
            raise ValueError("layout: place %s names an unknown block or side" % name)
        side, at = spec["side"], spec.get("at", 0.5)
        off = self.lane_offset()
        x = {"south": None, "north": None, "west": self.columns[block.column] + off,
             "east": self.columns[block.column + 1] - off}[side]
        z = {"south": self.rows[block.row] + off, "north": self.rows[block.row + 1] - off,
             "west": None, "east": None}[side]
        if x is None:
            x = block.x0 + (block.x1 - block.x0) * at
        else:
            z = block.z0 + (block.z1 - block.z0) * at
        behind, ahead = self._side_street(block, side)
        return {"position": point(x, z), "yaw": SIDE_YAW[side], "behind": behind, "ahead": ahead}

    def _neighbours(self, name):
        c, r = self._grid_of(name)
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if 0 <= c + dc < len(self.columns) and 0 <= r + dr < len(self.rows):
                yield self.junction_name(c + dc, r + dr)

    def _distance(self, a, b):
        pa, pb = self.junctions[a], self.junctions[b]
        return math.hypot(pa[0] - pb[0], pa[2] - pb[2])

    def _path(self, start, goal, came_from=None, not_from=None):
        """Junctions from start to goal along the streets, shortest first, never
        turning back on the street just driven (came_from is the junction
        before start) and not reaching goal from not_from."""
        queue = [(0.0, start, came_from, [start])]
        seen = set()
        while queue:
            cost, here, previous, path = heapq.heappop(queue)
            if here == goal and (previous != not_from or previous is None):
                return path
            if (here, previous) in seen:
                continue
            seen.add((here, previous))
            for there in self._neighbours(here):
                if there != previous:
                    heapq.heappush(queue, (cost + self._distance(here, there), there, here, path + [there]))
        raise ValueError("no street leads from %s to %s" % (start, goal))

    def _leg(self, a, b, lane):
        """Way points driving the street from junction a to junction b: out of
        a's crossing and up to b's, in the lane on the right."""
        pa, pb = self.junctions[a], self.junctions[b]
        length = self._distance(a, b)
        d = ((pb[0] - pa[0]) / length, (pb[2] - pa[2]) / length)
        rx, rz = right_of(d)
        off, setback = self.lane_offset(lane), self.half_road + self.pavement
        return [point(pa[0] + d[0] * setback + rx * off, pa[2] + d[1] * setback + rz * off),
                point(pb[0] - d[0] * setback + rx * off, pb[2] - d[1] * setback + rz * off)]

    def _legs(self, junctions, lane):
        points = []
        for a, b in zip(junctions, junctions[1:]):
            points += self._leg(a, b, lane)
        return points

    # ------------------------------------------------------------ for the missions

    def route(self, *names, lane=None):
        """Way points along the streets through the named places and junctions, in order."""
        if len(names) < 2:
            raise ValueError("a route needs at least two places")
        points, here, previous = [], None, None
        for index, name in enumerate(names):
            place = self.places.get(name)
            if place is None and name not in self.junctions:
                raise ValueError("no place or junction is called %r" % name)
            if index == 0:
                if place:
                    points.append(self._in_lane(place, lane))
                    here, previous = place["ahead"], place["behind"]
                    points.append(self._leg(previous, here, lane)[1])
                else:
                    here = name
                continue
            goal = place["behind"] if place else name
            path = self._path(here, goal, previous, place["ahead"] if place else None)
            points += self._legs(path, lane)
            if len(path) > 1:
                previous = path[-2]
            here = goal
            if place:
                points.append(self._leg(place["behind"], place["ahead"], lane)[0])
                points.append(self._in_lane(place, lane))
                here, previous = place["ahead"], place["behind"]
        return points

    def _in_lane(self, place, lane):
        if lane is None:
            return list(place["position"])
        d = forward(place["yaw"])
        rx, rz = right_of(d)
        shift = self.lane_offset(lane) - self.lane_offset()
        p = place["position"]
        return point(p[0] + rx * shift, p[2] + rz * shift)

    def lane_loop(self, block_name, lane=None):
        """A closed loop of way points round a block, the block on the right."""
        c, r = self._grid_of(block_name)
        corners = [(c + 1, r), (c, r), (c, r + 1), (c + 1, r + 1), (c + 1, r)]
        return self._legs([self.junction_name(*j) for j in corners], lane)

    def pavement_loop(self, block_name):
        """The corners of a block's pavement walk, anticlockwise from the south-west."""
        b = self.blocks[block_name]
        inset = self.pavement / 2
        y = self.kerb_height
        return [point(b.x0 + inset, b.z0 + inset, y), point(b.x1 - inset, b.z0 + inset, y),
                point(b.x1 - inset, b.z1 - inset, y), point(b.x0 + inset, b.z1 - inset, y)]

    def streets(self):
        """Every street between two neighbouring junctions, once: (a, b) west to east or south to north."""
        for c in range(len(self.columns)):
            for r in range(len(self.rows)):
                a = self.junction_name(c, r)
                if c + 1 < len(self.columns):
                    yield a, self.junction_name(c + 1, r)
                if r + 1 < len(self.rows):
                    yield a, self.junction_name(c, r + 1)
