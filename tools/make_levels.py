#!/usr/bin/env python3
"""Writes the 40 level scenes of the shooting range.

    tools/make_levels.py             # writes content/scenes/Mode<m>Level<n>.json
    tools/make_levels.py --out DIR   # writes them into DIR instead
    tools/make_levels.py --check     # regenerates into a temporary folder and
                                     # lists every committed file that differs

The sources people edit are the LEVELS table below (targets, bullets and
time of each level) and the hand-made layouts in content/levels (a level's
own targets and people, replacing the generated ones). Everything else in
content/ is edited by hand, the play scenes and their menus included.

Each level scene holds the level rules ("LevelManager" with the values of
its row, or of its layout file), the people among the targets, the targets on
their stands, the player's gun rig and the HUD canvas with its briefing. The
rules' object also carries LevelDebugKeys: with --debug-keys F5 breaks a
target, F6 spends a bullet, F7 hits a person, so tests and input scripts can
reach any ending from a keyboard.
"""
import argparse
import filecmp
import json
import math
import os
import random
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "content", "scenes")
LAYOUTS = os.path.join(ROOT, "content", "levels")

# (NoOfBottle, maxBullet, maxTime) per level; mode 1 is the outdoor range,
# mode 2 the bar. Two spare bullets throughout; the clock tightens within
# each pair of levels and the count grows by one every second level.
LEVELS = {
    1: [(3, 5, 60), (3, 5, 55), (4, 6, 60), (4, 6, 55), (5, 7, 60),
        (5, 7, 55), (6, 8, 65), (6, 8, 60), (7, 9, 65), (7, 9, 60),
        (8, 10, 70), (8, 10, 65), (9, 11, 75), (9, 11, 70), (10, 12, 80),
        (10, 12, 75), (11, 13, 85), (11, 13, 80), (12, 14, 90), (12, 14, 85)],
    2: [(4, 6, 60), (4, 6, 55), (5, 7, 60), (5, 7, 55), (6, 8, 65),
        (6, 8, 60), (7, 9, 65), (7, 9, 60), (8, 10, 70), (8, 10, 65),
        (9, 11, 70), (9, 11, 65), (10, 12, 75), (10, 12, 70), (11, 13, 80),
        (11, 13, 75), (12, 14, 85), (12, 14, 80), (13, 15, 90), (14, 16, 90)],
}
# Levels from which people stand among the targets.
PEOPLE_FROM = {1: 4, 2: 1}

TITLES = {1: "outdoor range", 2: "bar"}


# ---------------------------------------------------------------- objects

def node(name, components=(), children=(), **extra):
    o = {"name": name}
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def mesh(name, shape, material, pos, scale, rotation=None, shadows=True):
    r = {"type": "MeshRenderer", "mesh": shape, "materials": ["materials/" + material]}
    if not shadows:
        r["castShadows"] = False
    o = node(name, [r], position=list(pos), scale=scale if isinstance(scale, (int, float)) else list(scale))
    if rotation:
        o["rotation"] = list(rotation)
    return o


def solid(o):
    """Gives a box mesh its matching collider, so bottles stand and shots stop on it."""
    o["components"].append({"type": "BoxCollider"})
    return o


# ------------------------------------------------------------ level scenes

def bottle(name, pos):
    """A counted bottle that shatters when shot; it picks its own glass colour."""
    return node(name, template="bottle_group", position=[round(v, 3) for v in pos])


def person(name, template, pos, facing, pose):
    """A bystander among the targets; hitting one fails the level."""
    kind = "BarTander" if template == "bartender" else \
        "Girl_Animation_play" if template == "person_woman" else "Boys_Animation_play"
    o = node(name, template=template, position=[round(v, 3) for v in pos], rotation=[0, facing, 0])
    o["set"] = {".": {kind: {"animationType": pose}}}
    return o


def range_targets(count, rnd):
    """Bottles on range tables, at most five a table, tables further out as the count grows."""
    tables, placed = [], []
    n_tables = math.ceil(count / 5)
    for t in range(n_tables):
        z = 6 + t * 3.2
        x = (-1.6 if t % 2 else 1.4) if n_tables > 1 else 0
        tables.append(node("Table%d" % t, template="table", position=[x, 0, z], children=[
            node("TopCollider", [{"type": "BoxCollider", "size": [2.4, 0.08, 1.0]}], position=[0, 0.9, 0])]))
        on_table = min(5, count - 5 * t)
        for b in range(on_table):
            bx = x + (b - (on_table - 1) / 2) * 0.42 + rnd.uniform(-0.05, 0.05)
            placed.append((bx, 0.94, z + rnd.uniform(-0.2, 0.2)))
    return tables, placed


def bar_targets(count, rnd):
    """Bottles along the counter first, then on a high stand behind it."""
    stands, placed = [], []
    on_counter = min(count, 8)
    for b in range(on_counter):
        placed.append((-3.4 + b * (6.8 / max(1, on_counter - 1)) + rnd.uniform(-0.06, 0.06), 1.165, 9.35))
    rest = count - on_counter
    if rest:
        stands.append(solid(mesh("Stand", "box", "wood", (0, 1.7, 10.6), [5, 0.06, 0.5])))
        stands.append(mesh("StandLegL", "box", "wood_dark", (-2.4, 1.4, 10.6), [0.08, 0.6, 0.4]))
        stands.append(mesh("StandLegR", "box", "wood_dark", (2.4, 1.4, 10.6), [0.08, 0.6, 0.4]))
        for b in range(rest):
            placed.append((-2.2 + b * (4.4 / max(1, rest - 1)) if rest > 1 else 0, 1.73, 10.6))
    return stands, placed


GUNS = ["gun_pistol", "gun_revolver", "gun_shotgun", "gun_carbine", "gun_sniper"]

# Where the shooter stands and how far the aim may turn (pitch down is
# positive; the yaw range crosses 0).
SHOOTERS = {1: dict(position=[0, 1.55, -2.4], rotation=[7, 0, 0], minX=-12, maxX=25, minY=325, maxY=35),
            2: dict(position=[0, 1.7, 3.2], rotation=[6, 0, 0], minX=-15, maxX=25, minY=320, maxY=40)}


def player_rig(mode):
    """The gun, its aim, its bullet camera and its sounds."""
    shooter = SHOOTERS[mode]
    return [
        node("GunManager", [{"type": "GunManager", "AllGuns": GUNS}]),
        node("Player", [{"type": "Player", "_gunManager": "GunManager"},
                        {"type": "ShootingMechanism", "PlayerCamera": "Player/AimCamera",
                         "slowMotionCamera": "BulletRig/Holder/RideCamera", "manager": "LevelManager",
                         "audioManager": "AudioManger", "canvasUI": "Canvas"}],
             [node("AimCamera", [{"type": "Camera", "fieldOfView": 50, "near": 0.05, "far": 200}], tag="MainCamera")],
             tag="Player", position=shooter["position"], rotation=shooter["rotation"]),
        node("Aim", [{"type": "SwipeRotationGun", "targetPlayer": "Player", "minX": shooter["minX"],
                      "maxX": shooter["maxX"], "minY": shooter["minY"], "maxY": shooter["maxY"]}]),
        # The bullet camera keeps its place beside and behind the shooter's eye
        # relative to the bullet, so it rides just behind and above it.
        node("BulletRig", children=[node("Holder", [{"type": "BulletFollowScript", "_ShootingMechanism": "Player"}],
                                         [node("RideCamera", [{"type": "Camera", "fieldOfView": 45, "near": 0.02,
                                                               "far": 200, "depth": 1}])])], active=False,
             position=[round(p + o, 3) for p, o in zip(shooter["position"], (0.35, 0.12, -0.5))]),
        node("AudioManger", [{"type": "AudioSource", "clip": "reload"},
                             {"type": "AudioManager", "_audioSource": "AudioManger"}]),
    ]


def bystanders(mode, level, rnd):
    if level < PEOPLE_FROM[mode]:
        return []
    if mode == 1:
        spots = [(2.9, 8.5), (-3.3, 12.5)]
        count = 1 + (level >= 12)
        return [person("Person%d" % i, rnd.choice(["person_man", "person_woman"]),
                       (x + rnd.uniform(-0.3, 0.3), 0, z + rnd.uniform(0, 1)),
                       round(180 + rnd.uniform(-30, 30), 1), "Standing")
                for i, (x, z) in enumerate(spots[:count])]
    people = [person("Bartender", "bartender", (rnd.uniform(-1.5, 1.5), 0, 10.2), 180, "CleaningTable")]
    if level >= 8:
        people.append(person("Guest", rnd.choice(["person_man", "person_woman"]),
                             (rnd.choice([-4.4, 4.4]), 0, 7.6), rnd.choice([150, 210]), "Standing"))
    return people


def level_layout(mode, level):
    """A hand-made layout from content/levels/Mode<m>Level<n>.json, or None.
    Its "level" values replace the row's, its "objects" take the place of the
    generated targets and its "people" those of the generated bystanders."""
    path = os.path.join(LAYOUTS, "Mode%dLevel%d.json" % (mode, level))
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def level_scene(mode, level, bottles, bullets, seconds, layout=None):
    rnd = random.Random(mode * 100 + level)
    stands, spots = (range_targets if mode == 1 else bar_targets)(bottles, rnd)
    targets = [bottle("Bottle%d" % i, p) for i, p in enumerate(spots)]
    briefing = "briefing_p2" if mode == 1 else "briefing_p1"
    objects = [
        # The people stand under the rules' object, where a hit finds the level.
        node("LevelManager", [{"type": "LevelManager", "NoOfBottle": bottles, "maxBullet": bullets, "maxTime": seconds,
                               "_shootingMechanism": "Player"},
                              {"type": "LevelDebugKeys"}], layout["people"] if layout else bystanders(mode, level, rnd)),
        node("Targets", children=layout["objects"] if layout else stands + targets),
        node("Canvas", template="level_hud", children=[node("Briefing", template=briefing),
                                                       node("LevelBadge", template="level_badge")]),
    ] + player_rig(mode)
    return {"objects": objects}


# ------------------------------------------------------------ writing

def dumps(value, indent=0, width=110):
    """JSON with every part that fits on a line kept on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dumps(v, indent + 2, width).lstrip()
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2, width).lstrip() for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, header, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(header + dumps(data) + "\n")


def generated_by(mode, level, layout):
    """The first line of a level scene: what wrote it and from what."""
    source = "content/levels/Mode%dLevel%d.json" % (mode, level) if layout else "its LEVELS table"
    return "// Generated by tools/make_levels.py from %s; edit that and run the script.\n" % source


GENERATED_PREFIX = "// Generated by tools/make_levels.py"


def write_levels(out_dir):
    """Writes every level scene into out_dir; returns their file names."""
    names = []
    for mode in (1, 2):
        for level, row in enumerate(LEVELS[mode], start=1):
            layout = level_layout(mode, level)
            bottles, bullets, seconds = [(layout or {}).get("level", {}).get(k, v)
                                         for k, v in zip(("NoOfBottle", "maxBullet", "maxTime"), row)]
            name = "Mode%dLevel%d.json" % (mode, level)
            write(os.path.join(out_dir, name),
                  generated_by(mode, level, layout) + "// Level %d of the %s: %d bottles, %d bullets, %d seconds.\n"
                  % (level, TITLES[mode], bottles, bullets, seconds),
                  level_scene(mode, level, bottles, bullets, seconds, layout))
            names.append(name)
    return names


def check():
    """Regenerates into a temporary folder; every difference with the committed
    scenes, and every committed file that claims this generator but is no longer
    written, is a failure."""
    with tempfile.TemporaryDirectory() as tmp:
        names = write_levels(tmp)
        problems = [name + ": differs from what the generator writes" for name in names
                    if not os.path.exists(os.path.join(SCENES, name))
                    or not filecmp.cmp(os.path.join(tmp, name), os.path.join(SCENES, name), shallow=False)]
    for name in sorted(set(os.listdir(SCENES)) - set(names)):
        with open(os.path.join(SCENES, name), encoding="utf-8") as f:
            if f.readline().startswith(GENERATED_PREFIX):
                problems.append(name + ": says it is generated, but the generator no longer writes it")
    for p in problems:
        print("content/scenes/" + p + " (run tools/make_levels.py)", file=sys.stderr)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description="Writes the level scenes of the shooting range.")
    parser.add_argument("--out", default=SCENES, help="folder to write into (default content/scenes)")
    parser.add_argument("--check", action="store_true", help="compare with the committed scenes instead")
    args = parser.parse_args()
    if args.check:
        return check()
    os.makedirs(args.out, exist_ok=True)
    write_levels(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
