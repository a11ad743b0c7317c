"""The missions of "Play2": the mission controller and its levels, the
criminals, the checkpoints, traffic, pedestrians, the city's movers and the
heads-up display with the mission's panels.

tools/city/generate.py calls add_missions(scene, city) once the city is in
the scene. Everything comes from content/city/missions.json, which names
places and junctions of the city layout; nothing here copies coordinates.
"""
import json
import os

from . import hud, levels, traffic

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MISSIONS = os.path.join(ROOT, "content", "city", "missions.json")


def read_json(path):
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f if not line.lstrip().startswith("//")]
    return json.loads("".join(lines))


def has_component(o, kind):
    return any(c.get("type") == kind for c in o.get("components", [])) or \
        any(has_component(c, kind) for c in o.get("children", []))


def has_drive_controls(canvas):
    """The city's HUD holds the driving controls, by name or as a copy of their template (named "DriveControls")."""
    return canvas is not None and any(c.get("name") == "DriveControls" or c.get("template") == "drive_controls"
                                      for c in canvas.get("children", []))


def retarget(o, old, new):
    """Points every reference to `old` at `new`, in the object and below."""
    for c in o.get("components", []):
        for key, value in c.items():
            if value == old:
                c[key] = new
    for child in o.get("children", []):
        retarget(child, old, new)


def cameras(city):
    """The chase camera and, switched off, the orbit camera the player can swing round the car by dragging."""
    start = city.places["PoliceStation"]["position"]
    chase = {"name": "ChaseCamera", "tag": "MainCamera", "position": [start[0], 4, start[2] - 8], "components": [
        {"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 450},
        {"type": "ChaseCamera", "target": "PlayerCars/Car0"}]}
    orbit = {"name": "OrbitCamera", "position": [start[0], 4, start[2] - 9], "components": [
        {"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 450, "enabled": False},
        {"type": "OrbitCamera", "target": "PlayerCars/Car0", "enabled": False},
        {"type": "CameraController", "target": "PlayerCars/Car0", "_lerpRate": 0.12}]}
    return [chase, orbit, {"name": "DragInput", "components": [{"type": "InputManager"}]}]


def add_missions(scene, city):
    data = read_json(MISSIONS)
    # The mission owns the player's cars (one per entry of the car list) and the cameras that follow the chosen one.
    scene.objects[:] = [o for o in scene.objects if o.get("name") not in ("PlayerCar", "Main Camera")
                        or has_component(o, "ChaseCamera")]
    for o in scene.objects:
        retarget(o, "PlayerCar", "PlayerCars/Car0")
    built = levels.build(city, data)
    zones = traffic.build(city, data)
    minimap = "Canvas/Minimap" if scene.find("Canvas/Minimap") else "HudCanvas/Minimap"
    # The checkpoint manager switches the current group on before the mission controller looks for its finish line.
    scene.add(built.checkpoints)
    scene.add(built.cars)
    scene.add(built.mission)
    scene.add(zones.root)
    scene.add(traffic.movers(city, data))
    if not any(has_component(o, "ChaseCamera") for o in scene.objects):
        for o in cameras(city):
            scene.add(o)
    for o in hud.build(minimap != "HudCanvas/Minimap"):
        scene.add(o)
    scene.add({"name": "SoundController", "components": [
        {"type": "AudioSource"}, {"type": "SoundController", "audioSources": ["SoundController"]}]})
    controls = "Canvas/DriveControls" if has_drive_controls(scene.find("Canvas")) else None
    refs = dict(hud.REFS, MinimapObj=minimap, Controller=[controls] if controls else [])
    scene.add(levels.controller(built, zones, refs))
