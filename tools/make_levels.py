#!/usr/bin/env python3
"""Writes the 40 level scenes of the shooting range.

    tools/make_levels.py             # writes content/scenes/Mode<m>Level<n>.json
    tools/make_levels.py --out DIR   # writes them into DIR instead
    tools/make_levels.py --check     # regenerates into a temporary folder and
                                     # lists every committed file that differs

The sources people edit are the hand-made layouts in content/levels, one a
level: its rules (targets, bullets, time, and the slow-motion distance where
the level's room calls for another), its targets on their stands and its
people. Everything else in content/ is edited by hand, the play scenes and
their menus included.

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
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "content", "scenes")
LAYOUTS = os.path.join(ROOT, "content", "levels")

LEVELS_PER_MODE = 20
# The shooter's distance to the hit point beyond which the final shot rides
# with the bullet, unless a layout sets its own "slowMotionDistance".
SLOW_MOTION_DISTANCE = 15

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


# ------------------------------------------------------------ level scenes

GUNS = ["gun_pistol", "gun_revolver", "gun_shotgun", "gun_carbine", "gun_sniper"]

# Where the shooter stands and how far the aim may turn (pitch down is
# positive; the yaw range crosses 0).
SHOOTERS = {1: dict(position=[0, 1.55, -2.4], rotation=[7, 0, 0], minX=-12, maxX=25, minY=325, maxY=35),
            2: dict(position=[0, 1.7, 1.0], rotation=[5, 0, 0], minX=-15, maxX=25, minY=320, maxY=40)}


# Where the bullet camera starts, in the shooter's frame: just behind and
# above the muzzle of the guns (their bullets leave at 0.23, -0.17, 0.87 to 1.38).
RIDE_START = (0.23, -0.09, 0.55)


def turned(offset, pitch):
    """An offset in the shooter's frame, in the world's, for a shooter pitched down by `pitch` degrees."""
    x, y, z = offset
    c, s = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    return x, y * c - z * s, y * s + z * c


def player_rig(mode, slow_motion_distance):
    """The gun, its aim, its bullet camera and its sounds."""
    shooter = SHOOTERS[mode]
    return [
        node("GunManager", [{"type": "GunManager", "AllGuns": GUNS}]),
        node("Player", [{"type": "Player", "_gunManager": "GunManager"},
                        {"type": "ShootingMechanism", "PlayerCamera": "Player/AimCamera",
                         "slowMotionCamera": "BulletRig/Holder/RideCamera", "manager": "LevelManager",
                         "audioManager": "AudioManger", "canvasUI": "Canvas",
                         "minimumSlowMotionDistance": slow_motion_distance}],
             [node("AimCamera", [{"type": "Camera", "fieldOfView": 50, "near": 0.05, "far": 200}], tag="MainCamera")],
             tag="Player", position=shooter["position"], rotation=shooter["rotation"]),
        node("Aim", [{"type": "SwipeRotationGun", "targetPlayer": "Player", "minX": shooter["minX"],
                      "maxX": shooter["maxX"], "minY": shooter["minY"], "maxY": shooter["maxY"]}]),
        # The bullet camera starts a hand's breadth above and a forearm behind
        # the muzzle (in the shooter's frame, as it is kept), so it rides
        # close behind the bullet.
        node("BulletRig", children=[node("Holder", [{"type": "BulletFollowScript", "_ShootingMechanism": "Player"}],
                                         [node("RideCamera", [{"type": "Camera", "fieldOfView": 45, "near": 0.02,
                                                               "far": 200, "depth": 1}])])], active=False,
             position=[round(p + o, 3) for p, o in zip(shooter["position"], turned(RIDE_START, shooter["rotation"][0]))]),
        node("AudioManger", [{"type": "AudioSource", "clip": "reload"},
                             {"type": "AudioManager", "_audioSource": "AudioManger"}]),
    ]


def level_layout(mode, level):
    """The level's layout, content/levels/Mode<m>Level<n>.json: its rules, its
    targets with their stands and its people."""
    path = os.path.join(LAYOUTS, "Mode%dLevel%d.json" % (mode, level))
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def level_scene(mode, layout):
    rules = layout["level"]
    briefing = "briefing_p2" if mode == 1 else "briefing_p1"
    objects = [
        # The people stand under the rules' object, where a hit finds the level.
        node("LevelManager", [{"type": "LevelManager", "NoOfBottle": rules["NoOfBottle"],
                               "maxBullet": rules["maxBullet"], "maxTime": rules["maxTime"],
                               "_shootingMechanism": "Player"},
                              {"type": "LevelDebugKeys"}], layout.get("people", [])),
        node("Targets", children=layout.get("objects", [])),
        node("Canvas", template="level_hud", children=[node("Briefing", template=briefing),
                                                       node("LevelBadge", template="level_badge")]),
    ] + player_rig(mode, rules.get("slowMotionDistance", SLOW_MOTION_DISTANCE))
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


def generated_by(mode, level):
    """The first line of a level scene: what wrote it and from what."""
    return ("// Generated by tools/make_levels.py from content/levels/Mode%dLevel%d.json; edit that and run the script.\n"
            % (mode, level))


GENERATED_PREFIX = "// Generated by tools/make_levels.py"


def write_levels(out_dir):
    """Writes every level scene into out_dir; returns their file names."""
    names = []
    for mode in (1, 2):
        for level in range(1, LEVELS_PER_MODE + 1):
            layout = level_layout(mode, level)
            rules = layout["level"]
            name = "Mode%dLevel%d.json" % (mode, level)
            write(os.path.join(out_dir, name),
                  generated_by(mode, level) + "// Level %d of the %s: %d bottles, %d bullets, %d seconds.\n"
                  % (level, TITLES[mode], rules["NoOfBottle"], rules["maxBullet"], rules["maxTime"]),
                  level_scene(mode, layout))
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
