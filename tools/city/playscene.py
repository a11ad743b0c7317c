"""What the city scene needs besides the city: the sun and the air, the
player's car with its cameras and the heads-up display."""


def add_environment(scene):
    scene.add({
        "name": "Sun",
        "rotation": [50, 35, 0],
        "components": [
            {"type": "Light", "color": [1.0, 0.94, 0.82], "intensity": 1.3, "shadows": True},
            {"type": "SceneLighting", "ambientSky": [0.62, 0.74, 0.92], "ambientGround": [0.5, 0.47, 0.4],
             "ambientIntensity": 0.62, "skyZenith": [0.28, 0.52, 0.86], "skyHorizon": [0.84, 0.9, 0.96],
             "skyGround": [0.6, 0.62, 0.58], "fogColor": [0.84, 0.9, 0.96], "fogStart": 90, "fogEnd": 420,
             "shadowDistance": 70}]})


def add_player(scene, city):
    start = city.places["PoliceStation"]
    x, _, z = start["position"]
    scene.add({
        "name": "Main Camera", "tag": "MainCamera", "position": [x, 6, z - 22], "rotation": [10, 0, 0],
        "components": [{"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 450}]})
