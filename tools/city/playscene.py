"""What the city scene needs besides the city: the sun and the air, the
player's police car with its cameras, the street grid for routes and the
heads-up display with the minimap. The mission content adds its own pieces to these (tools/missions)."""

# Font Awesome glyphs of the minimap marks.
ARROW = "icon:f0d8"


def add_environment(scene):
    scene.add({
        "name": "Sun",
        "rotation": [58, 160, 0],
        "components": [
            {"type": "Light", "color": [1.0, 0.94, 0.82], "intensity": 1.3, "shadows": True},
            {"type": "SceneLighting", "ambientSky": [0.62, 0.74, 0.92], "ambientGround": [0.5, 0.47, 0.4],
             "ambientIntensity": 0.72, "skyZenith": [0.28, 0.52, 0.86], "skyHorizon": [0.84, 0.9, 0.96],
             "skyGround": [0.6, 0.62, 0.58], "fogColor": [0.84, 0.9, 0.96], "fogStart": 90, "fogEnd": 420,
             "shadowDistance": 70}]})


def add_player(scene, city):
    """The police car at the station, driven by the player until the mission
    controller picks the stored car; the chase camera behind it, the orbit
    camera ready for the camera switch."""
    start = city.places["PoliceStation"]
    x, y, z = start["position"]
    scene.add({
        "template": "car_police", "name": "PlayerCar", "tag": "Player",
        "position": [x, y + 0.1, z], "rotation": [0, start["yaw"], 0],
        "set": {".": {"CarController": {"driver": "Player"}}},
        "components": [{"type": "MinimapMarker", "sprite": ARROW, "color": [1.0, 0.6, 0.1, 1.0], "size": 0.14,
                        "turnsWithObject": True, "order": 10}]})
    scene.add({
        "name": "ChaseCamera", "tag": "MainCamera", "position": [x, 4, z],
        "components": [
            {"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 450},
            {"type": "SoundListener"},
            {"type": "ChaseCamera", "target": "PlayerCar"}]})
    scene.add({
        "name": "OrbitCamera", "position": [x, 4, z],
        "components": [
            {"type": "Camera", "enabled": False, "fieldOfView": 55, "near": 0.3, "far": 450},
            {"type": "OrbitCamera", "enabled": False, "target": "PlayerCar"}]})
    scene.add(roads(city))
    scene.add(hud())


def roads(city):
    """The street grid, for the minimap's route along the roads."""
    return {"name": "Roads", "components": [
        {"type": "RoadNetwork", "columns": city.columns, "rows": city.rows, "halfWidth": city.half_road}]}


def hud():
    """The heads-up canvas: the on-screen driving controls along the bottom and
    the minimap in the top-left corner, clear of the mission's readouts on the right."""
    return {
        "name": "Canvas",
        "components": [{"type": "Canvas", "sortingOrder": 10}],
        "children": [{"template": "drive_controls"}, minimap()]}


def minimap():
    return {
        "name": "Minimap",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [40, -40], "sizeDelta": [330, 330]},
            {"type": "Minimap", "target": "PlayerCar", "map": "City", "roads": "Roads", "range": 160,
             "mapSize": 1300, "pixelsPerMetre": 1.5, "raycastTarget": False}]}
