#!/usr/bin/env python3
"""Writes the shooting range's play scenes and level scenes.

    tools/make_levels.py            # from the repository root

Outputs (all committed, so the game needs no build step for its data):
  content/templates/briefing_p1.json, briefing_p2.json, level_badge.json
  content/scenes/Mode1.json, Mode2.json
  content/scenes/Mode<m>Level<n>.json  for the 40 levels of LEVELS below

Each level scene holds the level rules ("LevelManager" with the values of
its row, or of its layout file in content/levels), the people among the
targets, the targets on their stands, the player's gun rig and the HUD canvas
with its briefing. The rules' object also carries LevelDebugKeys: F5 breaks a
target, F6 spends a bullet, F7 hits a person, so any ending can be reached
from a keyboard or an input script. The play scenes hold
the environment, the stand-by camera, music and sound, and the menus.
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "content", "scenes")
TEMPLATES = os.path.join(ROOT, "content", "templates")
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

WHITE = [1, 1, 1]
NAVY = [0.09, 0.12, 0.19, 0.98]
DIM = [0, 0, 0, 0.62]
ORANGE = [0.96, 0.62, 0.14]
GREEN = [0.22, 0.7, 0.4]
BLUE = [0.2, 0.5, 0.86]
RED = [0.88, 0.27, 0.2]
SLATE = [0.24, 0.29, 0.4]
GOLD = [1, 0.8, 0.22]
PALE = [0.82, 0.86, 0.93]


# ---------------------------------------------------------------- widgets

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor != (0.5, 0.5):
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor)
    if pivot:
        r["pivot"] = list(pivot)
    return r


def image(sprite, color, **extra):
    return dict({"type": "Image", "sprite": sprite, "color": color}, **extra)


def text(value, size, color=WHITE, **extra):
    return dict({"type": "Text", "text": value, "fontSize": size, "wrap": False, "color": color}, **extra)


def node(name, components=(), children=(), **extra):
    o = {"name": name}
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def call(method, argument=None, target="Manager", component="LevelUIManager"):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


CLICK = call("clickAction", component="ButtonAction")


def button(name, label, icon, color, pos, size, calls, font=44, active=True):
    """A rounded button with an icon and a label; every press clicks."""
    w, h = size
    children = [node("Icon", [rect((-w / 2 + h * 0.55, 0), (h * 0.42, h * 0.42)),
                              image("icon:" + icon, WHITE, raycastTarget=False)]),
                node("Label", [rect((h * 0.28, 0), (w - h * 0.9, h)),
                               text(label, font, raycastTarget=False)])]
    o = node(name, [rect(pos, size), image("rounded", color, cornerRadius=h / 2),
                    {"type": "Button", "onClick": [CLICK] + list(calls)}], children)
    if not active:
        o["active"] = False
    return o


def card(size, title, accent, children, title_field=None):
    """A window with a coloured ribbon carrying its title."""
    w, h = size
    ribbon = node("Ribbon", [rect((0, h / 2 - 70), (w - 120, 120)), image("rounded", accent, cornerRadius=60)],
                  [node("Title", [rect(size=(w - 160, 110)),
                                  text(title, 64, shadowOffset=[3, -3], shadowColor=[0, 0, 0, 0.35])])])
    return node("Card", [rect(size=size), image("rounded", NAVY, cornerRadius=56)], [ribbon] + children)


def backdrop(name, children, active=False, group=False):
    comps = [rect(stretch=True), image("", DIM)]
    if group:
        comps.append({"type": "CanvasGroup"})
    o = node(name, comps, children)
    o["active"] = active
    return o


def nav_row(y, retry_method, width=1000):
    """Retry, level list and home, side by side."""
    specs = [("Retry", "重玩", "f01e", BLUE, retry_method),
             ("Levels", "关卡", "f00a", SLATE, "Levels"),
             ("Home", "主页", "f015", SLATE, "Home")]
    step = width / len(specs)
    return [button(n, label, icon, color, (-width / 2 + step * (i + 0.5), y), (step - 30, 110), [call(m)])
            for i, (n, label, icon, color, m) in enumerate(specs)]


# ------------------------------------------------------------ play menus

def complete_panel():
    star_x = [-230, 0, 230]
    star_y = [170, 195, 170]
    star_size = [140, 180, 140]
    slots = [node("Slot%d" % i, [rect((star_x[i], star_y[i]), (star_size[i], star_size[i])),
                                  image("icon:f006", [1, 1, 1, 0.25])]) for i in range(3)]
    stars = node("Stars", [rect(size=(1100, 860))],
                 [node("Star%d" % i, [rect((star_x[i], star_y[i]), (star_size[i], star_size[i])),
                                      image("icon:f005", GOLD)], active=False) for i in range(3)])

    def row(label, y):
        return [node(label[0], [rect((-40, y), (420, 70), pivot=(1, 0.5)), text(label[1], 44, PALE, alignment="MiddleRight")]),
                node(label[0] + "Value", [rect((0, y), (420, 70), pivot=(0, 0.5)), text("0", 50, WHITE, alignment="MiddleLeft")])]

    rows = node("Rows", [rect((0, 0), (1000, 260))],
                row(("Bottles", "击碎瓶子"), 80) + row(("Bullets", "使用子弹"), 10) + row(("Time", "用时"), -60))
    coin = node("CoinIcon", [rect((-300, -150), (96, 96)), image("circle", GOLD)],
                [node("Glyph", [rect(size=(56, 56)), image("icon:f155", [0.55, 0.36, 0.05])])])
    coins = node("Coins", [rect((-230, -150), (360, 100), pivot=(0, 0.5)),
                           text("0", 76, GOLD, alignment="MiddleLeft", outlineWidth=3, outlineColor=[0.35, 0.2, 0.02])])
    figures = node("Figures", [rect(size=(1100, 860))], [rows, coin, coins])
    buttons = node("Buttons", [rect((0, -320), (1040, 120))], [
        button("Next", "下一关", "f051", GREEN, (-390, 0), (235, 110), [call("Next")], font=40),
        button("NextMode", "下一模式", "f051", GREEN, (-390, 0), (235, 110), [call("NextWithnewMode")], font=36,
               active=False),
        button("Retry", "重玩", "f01e", BLUE, (-130, 0), (235, 110), [call("ReTry")], font=40),
        button("Levels", "关卡", "f00a", SLATE, (130, 0), (235, 110), [call("Levels")], font=40),
        button("Home", "主页", "f015", SLATE, (390, 0), (235, 110), [call("Home")], font=40)])
    double = button("Double", "双倍金币", "f03d", ORANGE, (250, -150), (340, 104),
                    [call("OnClickDoubleReward")], font=42, active=False)
    # Children 1 and 2 are read by position: the stars and the figures.
    return backdrop("Complete", [card((1100, 860), "关卡完成", ORANGE, slots), stars, figures, buttons, double],
                    group=True)


def failure_panel(name, title, message, glyph, continue_label, continue_icon, continue_method):
    body = [
        node("Badge", [rect((0, 125), (140, 140)), image("circle", RED)],
             [node("Glyph", [rect(size=(84, 84)), image("icon:" + glyph, WHITE)])]),
        node("Message", [rect((0, 0), (860, 80)), text(message, 46, PALE)]),
    ]
    cont = button("Continue", continue_label, continue_icon, ORANGE, (0, -110), (520, 116),
                  [call(continue_method)], font=44)
    return backdrop(name, [card((1000, 720), title, RED, body), cont,
                           node("Nav", [rect((0, -265), (900, 120))], nav_row(0, "ReTry", 900))])


def switch(name, label, icon, x, method):
    return node(name, [rect((x, 80), (150, 150)), image("circle", SLATE),
                       {"type": "Button", "onClick": [CLICK, call(method)]}],
                [node("Icon", [rect(size=(80, 80)), image("icon:" + icon, WHITE, raycastTarget=False)]),
                 node("Label", [rect((0, -115), (200, 60)), text(label, 40, PALE, raycastTarget=False)])])


def pause_panel(retry_method):
    body = [
        node("LevelLabel", [rect((-40, 230), (200, 70), pivot=(1, 0.5)), text("关卡", 44, PALE, alignment="MiddleRight")]),
        node("LevelNo", [rect((-20, 230), (200, 70), pivot=(0, 0.5)), text("1", 52, GOLD, alignment="MiddleLeft")]),
        switch("Sound", "音效", "f028", -250, "SoundOnOff"),
        switch("Music", "音乐", "f001", 0, "MusicOnOff"),
        switch("Vibration", "震动", "f0f3", 250, "VibrationOnOff"),
    ]
    resume = button("Resume", "继续", "f04b", GREEN, (0, -170), (460, 116), [call("pauseOrResume")], font=50)
    nav = node("Nav", [rect((0, -320), (900, 120))], nav_row(0, retry_method, 900))
    for b in nav["children"]:
        # Leaving from the pause menu goes through its own operations.
        b["components"][2]["onClick"][1]["method"] = {"ReTry": "ReTry", "ReTryOnPause": "ReTryOnPause",
                                                      "Levels": "PauseToLevels", "Home": "PauseToHome"}[
            b["components"][2]["onClick"][1]["method"]]
    return backdrop("Pause", [card((1000, 860), "暂停", BLUE, body), resume, nav])


def congratulation_panel():
    body = [
        node("Badge", [rect((0, 140), (160, 160)), image("circle", GOLD)],
             [node("Glyph", [rect(size=(96, 96)), image("icon:f091", [0.55, 0.36, 0.05])])]),
        node("Message", [rect((0, -10), (860, 140)),
                         text("你在靶场赢得了足够多的星星，\n酒吧模式已经为你开放！", 46, PALE, wrap=True, lineSpacing=1.3)]),
    ]
    ok = button("OK", "好的", "f00c", GREEN, (0, -230), (360, 110),
                [call("Hide", target="MenuCanvas/Congratulation", component="PanelSwitch")], font=48)
    panel = backdrop("Congratulation", [card((1000, 680), "恭喜", GOLD, body), ok])
    panel["components"].append({"type": "PanelSwitch"})
    return panel


def level_menus(retry_on_pause):
    return node("MenuCanvas", [{"type": "Canvas", "sortingOrder": 30},
                               {"type": "Animator", "controller": "level_menus", "updateMode": "UnscaledTime"}], [
        complete_panel(),
        failure_panel("BulletOver", "子弹用完了！", "你的子弹已经打光，瓶子还没打完。", "f071",
                      "看视频 +3 子弹", "f03d", "OnClickAddBullet"),
        failure_panel("TimeOut", "时间到！", "时间已经用完，还有瓶子没有击碎。", "f017",
                      "看视频 +10 秒", "f03d", "OnClickContinue"),
        failure_panel("HumanKilled", "误伤平民！", "你击中了无辜的路人，任务失败。", "f183",
                      "看视频 救回路人", "f03d", "OnClickRevive"),
        pause_panel(retry_on_pause),
        congratulation_panel(),
    ])


# ------------------------------------------------------------ environments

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


def ground_collider(y=0):
    return node("GroundCollider", [{"type": "BoxCollider", "size": [200, 1, 200]}], position=[0, y - 0.5, 10])


def sun(rotation, color, intensity, lighting):
    return node("Sun", [{"type": "Light", "color": color, "intensity": intensity, "shadows": True},
                        dict({"type": "SceneLighting"}, **lighting)], rotation=list(rotation))


def range_environment():
    trees = [node("Tree%d" % i, template="tree", position=p, scale=s) for i, (p, s) in enumerate([
        ([-9, 2.2, 24], 1.3), ([-5.5, 2.6, 25.5], 1.0), ([-1.5, 2.8, 26.5], 1.5), ([3.5, 2.6, 25], 1.1),
        ([8, 2.2, 24.5], 1.4), ([-7.5, 0, 12], 0.9), ([7.5, 0, 15], 1.0), ([-13, 0, 30], 1.6), ([13, 0, 32], 1.7)])]
    berm = [mesh("Berm%d" % i, "hull", "dirt", (x, 0, 22), 1) for i, x in enumerate([-9, 0.5, 9.5])]
    for b, pts in zip(berm, [
            [[-7, 0, -2], [6, 0, -2.5], [-7, 0, 3], [6, 0, 3], [-4, 2.2, 0.2], [1, 3.1, 0.6], [3.5, 2.0, 0.0]],
            [[-6, 0, -1.6], [6, 0, -1.6], [-6, 0, 3], [6, 0, 3], [-3.5, 2.3, 0.3], [0.5, 2.6, 0.5], [3.8, 2.1, 0.2]],
            [[-6, 0, -2.2], [7, 0, -1.8], [-6, 0, 3], [7, 0, 3], [-3, 2.4, 0.1], [1.5, 3.4, 0.5], [4.5, 2.2, 0.2]]]):
        b["components"][0]["hullPoints"] = pts
    return node("Range", children=[
        mesh("Ground", "plane", "ground", (0, 0, 10), [10, 1, 10]),
        ground_collider(),
        mesh("FiringLine", "box", "dirt", (0, 0.01, -1.5), [7, 0.02, 1.6]),
        mesh("Lane", "box", "dirt", (0, 0.005, 9), [5, 0.01, 18]),
        node("CrateA", template="crate", position=[-2.6, 0, -1.2], rotation=[0, 8, 0]),
        node("CrateB", template="crate", position=[-2.55, 0.6, -1.15], rotation=[0, -14, 0]),
        node("Barrel", template="fire_barrel", position=[3.2, 0, -0.6]),
        node("RockA", template="rock", position=[-5, 0, 8], rotation=[0, 20, 0]),
        node("RockB", template="rock", position=[5.5, 0, 11], rotation=[0, -40, 0], scale=[1.5, 1.1, 1.3]),
    ] + berm + trees)


def bar_environment():
    shelf_bottles = []
    mats = ["bottle_green", "bottle_brown", "bottle_blue", "bottle_clear", "bottle_gold"]
    rnd = random.Random(7)
    for row, y in enumerate([1.55, 2.15]):
        for i in range(18):
            x = -4.6 + i * 0.54 + rnd.uniform(-0.05, 0.05)
            m = "materials/" + rnd.choice(mats)
            shelf_bottles.append(node("Decor%d_%d" % (row, i), template="bottle", position=[x, y, 11.55],
                                      scale=0.8, set={"Body": {"MeshRenderer": {"materials": [m]}},
                                                      "Shoulder": {"MeshRenderer": {"materials": [m]}},
                                                      "Neck": {"MeshRenderer": {"materials": [m]}}}))
    lamps = []
    for i, x in enumerate([-3, 0, 3]):
        lamps += [mesh("Cord%d" % i, "cylinder", "metal", (x, 3.7, 6), [0.02, 0.4, 0.02], shadows=False),
                  mesh("Shade%d" % i, "sphere", "brass", (x, 3.25, 6), [0.55, 0.3, 0.55], shadows=False),
                  mesh("Bulb%d" % i, "sphere", "ember", (x, 3.12, 6), [0.2, 0.2, 0.2], shadows=False)]
    stools = [mesh("Stool%d" % i, "cylinder", "wood_dark", (x, 0.4, 8.2), [0.45, 0.4, 0.45])
              for i, x in enumerate([-3.5, -1.5, 0.5, 2.5])]
    return node("Bar", children=[
        mesh("Floor", "plane", "wood_dark", (0, 0, 6), [3, 1, 3]),
        ground_collider(),
        solid(mesh("BackWall", "box", "concrete", (0, 2, 12), [12, 4, 0.2])),
        solid(mesh("LeftWall", "box", "concrete", (-6, 2, 6), [0.2, 4, 14])),
        solid(mesh("RightWall", "box", "concrete", (6, 2, 6), [0.2, 4, 14])),
        mesh("PanelBack", "box", "wood_dark", (0, 0.6, 11.85), [11.9, 1.2, 0.1]),
        mesh("PanelLeft", "box", "wood_dark", (-5.85, 0.6, 6), [0.1, 1.2, 13.9]),
        mesh("PanelRight", "box", "wood_dark", (5.85, 0.6, 6), [0.1, 1.2, 13.9]),
        mesh("Beam0", "box", "wood_dark", (0, 3.85, 4), [12, 0.2, 0.3], shadows=False),
        mesh("Beam1", "box", "wood_dark", (0, 3.85, 8), [12, 0.2, 0.3], shadows=False),
        mesh("Ceiling", "box", "wood_dark", (0, 4, 6), [12, 0.2, 14], shadows=False),
        solid(mesh("Counter", "box", "wood_dark", (0, 0.55, 9.4), [9, 1.1, 0.9])),
        solid(mesh("CounterTop", "box", "wood", (0, 1.13, 9.4), [9.3, 0.07, 1.1])),
        mesh("Rail", "cylinder", "brass", (0, 0.18, 8.9), [0.05, 4.5, 0.05], rotation=[0, 0, 90]),
        solid(mesh("ShelfLow", "box", "wood_dark", (0, 1.5, 11.6), [10, 0.06, 0.5])),
        solid(mesh("ShelfHigh", "box", "wood_dark", (0, 2.1, 11.6), [10, 0.06, 0.5])),
        mesh("Mirror", "box", "glass", (0, 2.9, 11.85), [6, 1, 0.04], shadows=False),
    ] + stools + lamps + shelf_bottles)


ENVIRONMENTS = {
    1: dict(build=range_environment, title="outdoor range",
            sun=sun([48, 32, 0], [1.0, 0.93, 0.80], 1.35, {
                "ambientSky": [0.62, 0.74, 0.92], "ambientGround": [0.52, 0.47, 0.36], "ambientIntensity": 0.62,
                "skyZenith": [0.28, 0.52, 0.86], "skyHorizon": [0.84, 0.9, 0.96], "skyGround": [0.6, 0.62, 0.58],
                "fogColor": [0.84, 0.9, 0.96], "fogStart": 25, "fogEnd": 120, "shadowDistance": 30}),
            standby=([0, 4.5, -6], [18, 0, 0])),
    2: dict(build=bar_environment, title="bar",
            sun=sun([55, -25, 0], [1.0, 0.82, 0.6], 0.9, {
                "ambientSky": [0.95, 0.72, 0.48], "ambientGround": [0.45, 0.3, 0.2], "ambientIntensity": 0.75,
                "skyZenith": [0.3, 0.2, 0.15], "skyHorizon": [0.5, 0.35, 0.25], "skyGround": [0.3, 0.2, 0.15],
                "fogColor": [0.35, 0.24, 0.16], "fogStart": 14, "fogEnd": 40, "shadowDistance": 20}),
            standby=([0, 2.6, 0.5], [12, 0, 0])),
}


# The pause menu of the bar retries through ReTryOnPause, which always
# reloads a bar level; the range's retries through ReTry.
def play_scene(mode):
    env = ENVIRONMENTS[mode]
    pos, rot = env["standby"]
    menus = {"pausePanel": "Pause", "LevelCompletePanel": "Complete",
             "LevelCompleteText": "Complete/Card/Ribbon/Title", "LevelCompletNextButton": "Complete/Buttons/Next",
             "LevelCompleteNext_newMode": "Complete/Buttons/NextMode", "rewarded_2x_button": "Complete/Double",
             "bulletOverPanel": "BulletOver", "bulletOverContinueButton": "BulletOver/Continue",
             "TimeOutPanel": "TimeOut", "TimeOverContinueButton": "TimeOut/Continue",
             "HumanKilledPanel": "HumanKilled", "HumanKilledContinueButton": "HumanKilled/Continue",
             "GameOverLevelNoText": "Pause/Card/LevelNo", "congoMode2UnlockPanel": "Congratulation",
             "SoundImage": "Pause/Card/Sound/Icon", "MusicImage": "Pause/Card/Music/Icon",
             "VibrationImage": "Pause/Card/Vibration/Icon"}
    manager = {"type": "LevelUIManager", "camera": "Camera LevelManager", "canvasAnimator": "MenuCanvas",
               "SoundAduio": "SoundAduio", "MusicAudio": "MusicAudio", "_audioSource": "SoundAduio/Coins",
               "moneyAudioClip": "coins",
               "SoundSpriteOn": "icon:f028", "SoundSpriteOff": "icon:f026",
               "MusicSpriteOn": "icon:f001", "MusicSpriteOff": "icon:f05e",
               "VibrationSprirteOn": "icon:f0f3", "VibrationSpriteOff": "icon:f1f6"}
    manager.update({k: "MenuCanvas/" + v for k, v in menus.items()})
    overlay = node("PlayOverlay", [rect(stretch=True)], [
        node("PauseButton", [rect((60, -60), (120, 120), anchor=(0, 1), pivot=(0, 1)), image("circle", [0.06, 0.08, 0.13, 0.78]),
                             {"type": "Button", "onClick": [CLICK, call("pauseOrResume")]}],
             [node("Icon", [rect(size=(56, 56)), image("icon:f04c", WHITE, raycastTarget=False)])])], active=False)
    objects = [
        node("GameManager", template="game_manager"),
        node("Manager", [manager, {"type": "ButtonAction", "_audioSource": "SoundAduio/Click", "_ClickSound": "click"},
                         {"type": "GameScene"}]),
        node("Camera LevelManager", [{"type": "Camera", "fieldOfView": 50, "near": 0.1, "far": 200, "depth": -1}],
             position=pos, rotation=rot),
        env["sun"],
        env["build"](),
        node("MusicAudio", [{"type": "AudioSource", "clip": "music_play", "loop": True, "playOnAwake": True,
                             "volume": 0.6}]),
        node("SoundAduio", children=[node("Coins", [{"type": "AudioSource"}]), node("Click", [{"type": "AudioSource"}])]),
        node("ModeCanvas", [{"type": "Canvas", "sortingOrder": 20}], [overlay]),
        level_menus("ReTry" if mode == 1 else "ReTryOnPause"),
    ]
    return {"objects": objects}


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


# ------------------------------------------------------------ HUD parts

def briefing(labels, label_component, with_icons):
    """The panel shown before the countdown: Window/Rows children 1, 3 and 5
    take the level's values, the even ones the labels."""
    icons = [("f0c3", [0.22, 0.66, 0.42]), ("f140", [0.85, 0.62, 0.22]), ("f017", [0.9, 0.3, 0.25])]
    rows = []
    for i, (name, y) in enumerate([("Bottle", 120), ("Bullet", 10), ("Time", -100)]):
        if with_icons:
            rows += [node(name + "Label", [rect((-250, y), (300, 90), pivot=(0, 0.5)),
                                           text(labels[i], 50, PALE, alignment="MiddleLeft")]),
                     node(name + "Value", [rect((340, y), (420, 90), pivot=(1, 0.5)),
                                           text("0", 60, GOLD, alignment="MiddleRight")])]
        else:
            rows += [node(name + "Label", [rect((-20, y), (400, 90), pivot=(1, 0.5)),
                                           text(labels[i], 50, PALE, alignment="MiddleRight")]),
                     node(name + "Value", [rect((20, y), (420, 90), pivot=(0, 0.5)),
                                           text("0", 60, GOLD, alignment="MiddleLeft")])]
    if with_icons:
        rows += [node(name + "Icon", [rect((-320, y), (84, 84)), image("circle", color)],
                      [node("Glyph", [rect(size=(50, 50)), image("icon:" + glyph, WHITE)])])
                 for (glyph, color), (name, y) in zip(icons, [("Bottle", 120), ("Bullet", 10), ("Time", -100)])]
    else:
        rows.append(node("ShootLabel", [rect((0, -175), (700, 70)), text(labels[3], 44, ORANGE)]))
    header = node("Header", [rect((0, 0), (0, 140), anchor=(0, 1), pivot=(0.5, 1)),
                             image("rounded", ORANGE, cornerRadius=48),
                             text("详情", 66, shadowOffset=[3, -3], shadowColor=[0, 0, 0, 0.35])])
    header["components"][0].update({"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 140]})
    ok = node("OK", [rect((0, 50), (400, 120), anchor=(0.5, 0), pivot=(0.5, 0)),
                     image("rounded", GREEN, cornerRadius=60), {"type": "Button"}],
              [node("Label", [rect(size=(360, 100)), text("好的", 58, raycastTarget=False)])])
    window = node("Window", [rect(size=(1040, 720)), image("rounded", NAVY, cornerRadius=48), {"type": label_component}],
                  [header, node("Rows", [rect((0, 40 if with_icons else 50), (900, 420))], rows), ok])
    return node("Briefing", [rect(stretch=True), image("", [0, 0, 0, 0.55])], [window])


def level_badge():
    return node("LevelBadge", [rect((200, -60), (300, 110), anchor=(0, 1), pivot=(0, 1)),
                               image("rounded", [0.06, 0.08, 0.13, 0.78], cornerRadius=55)], [
        node("Label", [rect((36, 0), (130, 80), anchor=(0, 0.5), pivot=(0, 0.5)), text("关卡", 48, PALE, alignment="MiddleLeft")]),
        node("Number", [rect((-36, 0), (120, 80), anchor=(1, 0.5), pivot=(1, 0.5)), text("01", 60, GOLD, alignment="MiddleRight")])])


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


GENERATED = "// Written by tools/make_levels.py; change the script, not this file.\n"


def main():
    write(os.path.join(TEMPLATES, "briefing_p2.json"),
          GENERATED + "// A level's briefing in three rows with icons; labels by DetailsP2.\n",
          briefing(["瓶子", "子弹", "时间"], "DetailsP2", True))
    write(os.path.join(TEMPLATES, "briefing_p1.json"),
          GENERATED + "// A level's briefing worded as an order, ending in the call to shoot;\n"
          "// labels by DetailsP1 (the time label is its own).\n",
          briefing(["瓶子用", "子弹在", "时间", "射击"], "DetailsP1", False))
    write(os.path.join(TEMPLATES, "level_badge.json"),
          GENERATED + "// The level number of the HUD, child 6 of \"Canvas\"; 6/1 is written by the level rules.\n",
          level_badge())
    for mode in (1, 2):
        write(os.path.join(SCENES, "Mode%d.json" % mode),
              GENERATED + "// The play scene of the %s: environment, stand-by camera, music and\n"
              "// sound holders and the level menus, which load the current level on top.\n" % ENVIRONMENTS[mode]["title"],
              play_scene(mode))
        for level, row in enumerate(LEVELS[mode], start=1):
            layout = level_layout(mode, level)
            bottles, bullets, seconds = [(layout or {}).get("level", {}).get(k, v)
                                         for k, v in zip(("NoOfBottle", "maxBullet", "maxTime"), row)]
            write(os.path.join(SCENES, "Mode%dLevel%d.json" % (mode, level)),
                  GENERATED + "// Level %d of the %s: %d bottles, %d bullets, %d seconds.\n"
                  % (level, ENVIRONMENTS[mode]["title"], bottles, bullets, seconds),
                  level_scene(mode, level, bottles, bullets, seconds, layout))


if __name__ == "__main__":
    main()
