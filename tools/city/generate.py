#!/usr/bin/env python3
"""Writes the scene "Play2", the driving city, from content/city/layout.json.

    tools/city/generate.py            # writes content/scenes/Play2.json
    tools/city/generate.py --check    # regenerates into a temporary folder and
                                      # fails when the committed file differs

The scene holds the city (citymodel.py resolves the layout, cityscene.py
builds its geometry), the sun, the player's police car with its cameras and
the heads-up display with the minimap (playscene.py). Mission content comes
from the package tools/missions when it exists: its add_missions(scene, city)
is called last and may add to or change anything in the scene.
"""
import argparse
import filecmp
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the tools folder free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

from citymodel import City  # noqa: E402
from cityscene import CityBuilder  # noqa: E402
import playscene  # noqa: E402

LAYOUT = os.path.join(ROOT, "content", "city", "layout.json")
OUTPUT = os.path.join("content", "scenes", "Play2.json")
HEADER = ("// Written by tools/city/generate.py from content/city/layout.json; change those, not this file.\n"
          "// The driving city of the police missions and free roaming.\n")


def read_json(path):
    """JSON with // comments, as the game reads its data files."""
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f if not line.lstrip().startswith("//")]
    return json.loads("".join(lines))


class Scene:
    """The scene being written: top-level objects, found by path."""

    def __init__(self):
        self.objects = []

    def add(self, obj):
        self.objects.append(obj)
        return obj

    def find(self, path):
        """The object at a child path ("Canvas/Minimap"), or None."""
        names = path.split("/")
        candidates = self.objects
        found = None
        for name in names:
            found = next((o for o in candidates if o.get("name") == name), None)
            if found is None:
                return None
            candidates = found.get("children", [])
        return found


def build_scene(layout):
    city = City(layout)
    scene = Scene()
    playscene.add_environment(scene)
    scene.add(CityBuilder(city, layout).build())
    playscene.add_player(scene, city)
    try:
        import missions
    except ModuleNotFoundError as error:
        if error.name != "missions":
            raise
    else:
        missions.add_missions(scene, city)
    return scene


def dumps(value, indent=0):
    """One line for each leaf object, nested lines for objects with children."""
    pad = "  " * indent
    if isinstance(value, dict) and "children" in value:
        items = ['%s  %s: %s' % (pad, json.dumps(k), json.dumps(v, ensure_ascii=False))
                 for k, v in value.items() if k != "children"]
        kids = ",\n".join("%s    %s" % (pad, dumps(c, indent + 2).lstrip()) for c in value["children"])
        items.append('%s  "children": [\n%s\n%s  ]' % (pad, kids, pad))
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    return json.dumps(value, ensure_ascii=False)


def write(root, scene):
    path = os.path.join(root, OUTPUT)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    body = ",\n".join("    " + dumps(o, 2).lstrip() for o in scene.objects)
    with open(path, "w", encoding="utf-8") as f:
        f.write(HEADER + '{\n  "objects": [\n' + body + "\n  ]\n}\n")
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when the committed scene is out of date")
    args = parser.parse_args()
    scene = build_scene(read_json(LAYOUT))
    if not args.check:
        print("wrote", write(ROOT, scene))
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        fresh = write(tmp, scene)
        committed = os.path.join(ROOT, OUTPUT)
        if not os.path.exists(committed) or not filecmp.cmp(fresh, committed, shallow=False):
            print("%s is out of date: run tools/city/generate.py" % OUTPUT, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
