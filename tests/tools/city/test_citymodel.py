"""The city model the mission content is written against: places, routes
and loops must lie in the right-hand lanes of real streets."""
import math
import os
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "city"))
sys.dont_write_bytecode = True

from citymodel import City, forward, right_of  # noqa: E402
from generate import LAYOUT, read_json  # noqa: E402

CITY = City(read_json(LAYOUT))


def on_street(p):
    """True when a point is on the asphalt: inside no block's kerb line."""
    return not any(b.x0 < p[0] < b.x1 and b.z0 < p[2] < b.z1 for b in CITY.blocks.values())


def side_of_centre(a, b, p):
    """Which side of the street from a to b the point p is on, +1 right, -1 left;
    the street's centre line is the junction-to-junction line nearest to it."""
    d = (b[0] - a[0], b[2] - a[2])
    length = math.hypot(*d)
    d = (d[0] / length, d[1] / length)
    rx, rz = right_of(d)
    # The centre line through the nearest grid line.
    if abs(d[0]) > abs(d[1]):
        across = p[2] - min(CITY.rows, key=lambda z: abs(z - p[2]))
        return math.copysign(1, across * rz)
    across = p[0] - min(CITY.columns, key=lambda x: abs(x - p[0]))
    return math.copysign(1, across * rx)


class CityModelTest(unittest.TestCase):
    def test_the_grid_is_big_enough_to_drive_in(self):
        self.assertGreaterEqual(len(CITY.junctions), 40)
        self.assertGreaterEqual(CITY.columns[-1] - CITY.columns[0], 1000)
        self.assertGreaterEqual(CITY.rows[-1] - CITY.rows[0], 1000)

    def test_places_are_in_the_kerb_lane_facing_the_traffic_that_has_the_block_on_its_right(self):
        for name, place in CITY.places.items():
            p = place["position"]
            self.assertTrue(on_street(p), name)
            fx, fz = forward(place["yaw"])
            ahead = [p[0] + fx * 10, 0, p[2] + fz * 10]
            self.assertEqual(side_of_centre(p, ahead, p), 1, name)
            # The kerb is a pavement's width of lane away on the right.
            rx, rz = right_of((fx, fz))
            kerb = [p[0] + rx * (CITY.lane_width / 2 + 0.5), 0, p[2] + rz * (CITY.lane_width / 2 + 0.5)]
            self.assertFalse(on_street(kerb), name)

    def test_routes_keep_to_the_right_of_every_street_and_end_at_their_places(self):
        cases = [("PoliceStation", "Hospital"), ("PoliceStation", "PoliceStation"), ("Harbour", "D4", "OldTown"),
                 ("Park", "Square"), ("Motel", "Suburbs")]
        for names in cases:
            points = CITY.route(*names)
            self.assertEqual(points[0], CITY.places[names[0]]["position"], names)
            if names[-1] in CITY.places:
                self.assertEqual(points[-1], CITY.places[names[-1]]["position"], names)
            for a, b in zip(points, points[1:]):
                self.assertTrue(on_street(a), (names, a))
                if math.dist(a, b) > 30:  # along a street, not crossing a junction
                    self.assertEqual(side_of_centre(a, b, a), 1, (names, a, b))
                    self.assertEqual(side_of_centre(a, b, b), 1, (names, a, b))

    def test_a_route_to_a_place_arrives_in_its_driving_direction(self):
        for start, goal in (("Hospital", "PoliceStation"), ("Bank", "CityHall"), ("PoliceStation", "Park")):
            points = CITY.route(start, goal)
            last, before = points[-1], points[-2]
            fx, fz = forward(CITY.places[goal]["yaw"])
            travel = (last[0] - before[0], last[2] - before[2])
            self.assertGreater(travel[0] * fx + travel[1] * fz, 0, (start, goal))

    def test_a_lane_loop_goes_round_its_block_clockwise(self):
        for block in ("A1", "D4", "F6"):
            loop = CITY.lane_loop(block)
            b = CITY.blocks[block]
            cx, cz = b.centre
            turning = 0.0
            for a, c in zip(loop, loop[1:] + loop[:1]):
                turning += (a[0] - cx) * (c[2] - cz) - (a[2] - cz) * (c[0] - cx)
            self.assertLess(turning, 0, block)  # clockwise seen from above, +x east, +z north
            self.assertTrue(all(on_street(p) for p in loop), block)

    def test_unknown_names_are_refused(self):
        with self.assertRaises(ValueError):
            CITY.route("PoliceStation", "Nowhere")
        with self.assertRaises(ValueError):
            CITY.route("PoliceStation")


if __name__ == "__main__":
    unittest.main()
