"""The mission controller's content: the player's cars, the Arrival levels
with their destinations, finish lines, start poses and lengths, the
criminals with their routes, braking zones and escape triggers, the
emergency levels' road and destination blocks, and the checkpoint groups."""
import math
from types import SimpleNamespace

from .shapes import along, heading, instance, length, marker, obj, part, trigger, vec

# The car list of the garage, indexed by "CarID".
PLAYER_CARS = ["car_garage_0", "car_bus", "car_truck", "car_garage_1", "car_garage_2",
               "car_garage_3", "car_garage_4", "car_garage_5"]
CRIMINALS = 5
THREE_STAR_MARGIN = 20   # seconds left that earn three stars
SLACK = 5                # seconds a driver keeping the pace has beyond three stars
CRIMINAL_PACE = 16       # m/s the chase is timed by
CRIMINAL_SPACING = 9     # metres between criminals at the start
CORNER_LIMIT = 32        # km/h the criminals slow to at corners


def limit_for(metres, pace):
    """The time limit, whole 5 seconds, that leaves three stars to a driver keeping `pace`."""
    seconds = metres / pace + THREE_STAR_MARGIN + SLACK
    seconds = int(math.ceil(seconds / 5.0) * 5)
    return divmod(seconds, 60)


def finish_line(name, minutes, seconds, best, yaw):
    """A finish gate across the street: its glowing plate is the finish object's own renderer."""
    best_min, best_sec = best
    return obj(name, (0, 0.03, 0), yaw=yaw, scale=[14, 0.06, 4], components=[
        {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/mission_finish"], "castShadows": False},
        trigger((1, 60, 1), (0, 30, 0)),
        {"type": "FinishLine", "minutes": minutes, "seconds": seconds, "bestMin": best_min, "bestSec": best_sec,
         "finishtext": "HudCanvas/FinishBanner", "levelcomptobj": "MenuCanvas/Complete",
         "levelfailedobj": "MenuCanvas/Failed", "continueMenuObj": "MenuCanvas/Failed/Continue",
         "besttimeUITXT": "HudCanvas/Clock/Best/Value", "_text": "HudCanvas/Clock/Time", "_text2": "HudCanvas/Clock/Fraction"}])


def gate(yaw):
    """Two posts and a banner over the finish, kept apart from the plate the finish line switches off."""
    return obj("Gate", yaw=yaw, children=[
        part("PostL", (-7.4, 2.5, 0), (0.35, 5, 0.35), "mission_gate", "cylinder"),
        part("PostR", (7.4, 2.5, 0), (0.35, 5, 0.35), "mission_gate", "cylinder"),
        part("Banner", (0, 5.1, 0), (15.2, 0.8, 0.2), "mission_finish", shadows=False)])


# The best time shown beside the clock: the time left by a run a little better than three stars.
BEST = divmod(THREE_STAR_MARGIN + 8, 60)


class Built(SimpleNamespace):
    pass


def build(city, data):
    b = Built(levels=[], starts=[], criminal_starts=[], routes=[], zones=[], escapes=[], roadblocks=[], destblocks=[],
              dists=[], drives=[])
    for index, level in enumerate(data["arrival"]):
        arrival_level(city, b, index, level)
    b.cars = player_cars(city)
    b.mission = obj("Mission", children=[
        obj("ArrivalLevels", children=b.levels), obj("PlayerStarts", children=b.starts),
        obj("CriminalStarts", children=b.criminal_starts), obj("CriminalRoutes", children=b.routes),
        obj("BrakeZones", children=b.zones), obj("Escapes", children=b.escapes),
        obj("RoadBlocks", children=b.roadblocks), obj("DestinationBlocks", children=b.destblocks),
        obj("PlayerRoutes", children=b.drives), criminals()])
    b.checkpoints = checkpoints(city, data["checkpoints"])
    return b


def arrival_level(city, b, index, level):
    start, dest = city.places[level["start"]], city.places[level["destination"]]
    drive = city.route(level["start"], level["destination"])
    pursuit = "criminals" in level
    b.starts.append(obj("S%d" % index, start["position"], yaw=start["yaw"]))
    if pursuit:
        chase = city.route(*level["criminals"]["route"])
        metres = length(chase)
        minutes, seconds = limit_for(metres * 0.8, CRIMINAL_PACE)
        pursuit_route(city, b, index, level["criminals"], chase)
    else:
        metres = length(drive)
        minutes, seconds = limit_for(metres, level["pace"])
        b.routes.append(obj("R%d" % index, active=False))
        b.zones.append(obj("Z%d" % index, active=False))
        b.criminal_starts.append(obj("C%d" % index))
        emergency_blocks(city, b, index, dest)
    b.dists.append(round(metres))
    b.drives.append(player_route(index, drive, dest))
    b.levels.append(obj("L%d" % index, dest["position"], active=False,
                        components=[marker("icon:f024", (1, 0.84, 0.2), 0.09, keepOnEdge=True, order=2, routeGoal=1)],
                        children=[finish_line("Finish", minutes, seconds, BEST, dest["yaw"]),
                                  gate(dest["yaw"])]))


def player_route(index, drive, dest):
    """The way a driver takes from the start to the destination, on through the finish gate: the test
    key that drives the player's car to the finish follows it."""
    points = drive + [along(dest["position"], dest["yaw"], 12)]
    return obj("D%d" % index, active=False, children=[obj("W%d" % k, p) for k, p in enumerate(points)])


def pursuit_route(city, b, index, spec, chase):
    """Start poses on the first street, way points from just ahead of them, slow zones at the corners,
    and the escape trigger at the end."""
    first, second = chase[0], chase[1]
    yaw = heading(first, second)
    poses = [obj("P%d" % k, along(first, yaw, 30 - k * CRIMINAL_SPACING), yaw=yaw) for k in range(spec["count"])]
    b.criminal_starts.append(obj("C%d" % index, children=poses))
    points = [along(first, yaw, 45)] + chase[1:]
    b.routes.append(obj("R%d" % index, active=False,
                        children=[obj("W%d" % k, p) for k, p in enumerate(points)]))
    corners = []
    for k in range(1, len(points) - 1):
        turn = abs((heading(points[k], points[k + 1]) - heading(points[k - 1], points[k]) + 180) % 360 - 180)
        if turn > 30:
            mid = [(points[k][0] + points[k + 1][0]) / 2, 0, (points[k][2] + points[k + 1][2]) / 2]
            if math.hypot(points[k + 1][0] - points[k][0], points[k + 1][2] - points[k][2]) < 40:
                corners.append(obj("Corner%d" % k, mid, scale=[26, 8, 26],
                                   components=[{"type": "BrakeZone", "speedLimit": CORNER_LIMIT}]))
    b.zones.append(obj("Z%d" % index, active=False, children=corners))
    end = chase[-1]
    b.escapes.append(obj("E%d" % index, end, yaw=heading(chase[-2], end), tag="Destination",
                         components=[trigger((16, 6, 10), (0, 3, 0))]))


def emergency_blocks(city, b, index, dest):
    """Level 2(k+1)'s road block closes the street past the call; its destination block is the scene of it."""
    if index < 2 or index % 2:
        return
    k = index // 2 - 1
    p, yaw = dest["position"], dest["yaw"]
    barriers = [instance("concrete_barrier", "Barrier%d" % i, along(p, yaw, 38, right), yaw + 90, tag="obstacle")
                for i, right in enumerate((-5.2, -3.1, -1.0, 1.1, 3.2))]
    b.roadblocks.append(obj("RB%d" % k, active=False, children=barriers))
    scene = [instance("fire_barrel", "Barrel0", along(p, yaw, -10, 4.6)),
             instance("fire_barrel", "Barrel1", along(p, yaw, 12, 4.8)),
             instance("crate", "Crate0", along(p, yaw, 9, 5.3), yaw + 20),
             instance("concrete_barrier", "Cordon0", along(p, yaw, -16, 2.2), yaw + 90, tag="obstacle"),
             part("Tape", along(p, yaw, 0, 4.4), (0.05, 0.9, 22), "hazard", yaw=yaw)]
    for o in scene:
        o["position"][1] = 0.15 if o["name"] != "Tape" else 1.0
    b.destblocks.append(obj("DB%d" % k, active=False, children=scene))


def player_cars(city):
    start = city.places["PoliceStation"]
    cars = [instance(template, "Car%d" % n, start["position"], start["yaw"], tag="Player", active=False,
                     set={".": {"CarController": {"driver": "Player"}}},
                     components=[{"type": "PlayerCarDamage"},
                                 marker("icon:f124", (0.3, 0.75, 1), 0.09, turnsWithObject=True, order=3)])
            for n, template in enumerate(PLAYER_CARS)]
    return obj("PlayerCars", children=cars)


def criminals():
    cars = []
    for n in range(CRIMINALS):
        car = instance("car_criminal_%d" % n, "Criminal%d" % n, (0, 0, -2000 - 10 * n), active=False,
                       components=[{"type": "CriminalCar", "hitCount": 3},
                                   marker("circle", (0.95, 0.2, 0.15), 0.06, keepOnEdge=True, order=1, routeGoal=2)],
                       children=[health_bar()])
        cars.append(car)
    return obj("Criminals", children=cars)


def health_bar():
    """The bar over a criminal's roof: its "Bar" is scaled along x with the health left."""
    # Wide enough to read from the chase camera at 1280x720. "Bar" sits at the left end and its
    # fill reaches right, so the bar empties towards the left; the fill is thicker than the back
    # and shows from both sides.
    return obj("Canvas", (0, 3.1, 0), children=[
        part("Back", (0, 0, 0), (3.5, 0.62, 0.06), "mission_bar_back", shadows=False),
        obj("Bar", (-1.6, 0, 0), children=[part("Fill", (1.6, 0, 0), (3.2, 0.42, 0.1), "mission_bar", shadows=False)])])


def sign(shown):
    s = part("Sign", (0, 4.6, 0), (6, 1.2, 0.2), "mission_checkpoint", shadows=False)
    s["components"][0]["enabled"] = shown
    return s


def checkpoints(city, groups):
    built = []
    for g, places in enumerate(groups):
        gates = []
        for k, name in enumerate(places):
            place = city.places[name]
            first = k == 0
            gates.append(obj("CP%d" % k, place["position"], yaw=place["yaw"], components=[
                {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/mission_checkpoint"],
                 "castShadows": False, "enabled": first},
                trigger((12, 6, 4), (0, 3, 0)),
                {"type": "CheckPointSR", "checkpointNo": k},
                marker("icon:f11e", (0.3, 1, 0.5), 0.08, keepOnEdge=True, enabled=first)],
                children=[sign(first)]))
        metres = length(city.route(*places))
        minutes, seconds = limit_for(metres, 11)
        gates[-1]["children"].append(finish_line("Finish", minutes, seconds, BEST, 0))
        built.append(obj("G%d" % g, active=False, children=gates))
    return obj("Checkpoints", components=[
        {"type": "CheckPointManger", "checkpoints": ["Checkpoints/G%d" % g for g in range(len(groups))],
         "checkPointBG": "HudCanvas/CheckpointStrip"}], children=built)


def controller(b, zones, hud_refs):
    """The mission controller with every reference of its scene."""
    n = len(b.levels)
    fields = {
        "AllCars": ["PlayerCars/Car%d" % i for i in range(len(PLAYER_CARS))],
        "ArrivalLevels": ["Mission/ArrivalLevels/L%d" % i for i in range(n)],
        "PlayerPosArrival": ["Mission/PlayerStarts/S%d" % i for i in range(n)],
        "AICarSTPosArrival": ["Mission/CriminalStarts/C%d" % i for i in range(n)],
        "AIChiefCars": ["Mission/Criminals/Criminal%d" % i for i in range(CRIMINALS)],
        "AllWayPoints": ["Mission/CriminalRoutes/R%d" % i for i in range(n)],
        "AllBrakeZones": ["Mission/BrakeZones/Z%d" % i for i in range(n)],
        "roadblocks": ["Mission/RoadBlocks/RB%d" % k for k in range(len(b.roadblocks))],
        "destblocks": ["Mission/DestinationBlocks/DB%d" % k for k in range(len(b.destblocks))],
        "carAIZone1": zones.paths,
        "LevelDist": 0,
        "levelDistances": b.dists,
        "AIHealthObj": "MissionManager",
        "particleObj": "CityLife/CrashExplosion",
        "cameraObj": "ChaseCamera",
        "cameraControllerObj": "OrbitCamera",
    }
    fields.update(hud_refs)
    return obj("MissionManager", components=[dict({"type": "LevelManagerCrime"}, **fields),
                                               {"type": "AIHealth", "particleObj": "CityLife/BustExplosion"},
                                               {"type": "MissionDebugKeys",
                                                "playerRoutes": ["Mission/PlayerRoutes/D%d" % i for i in range(n)]}])
