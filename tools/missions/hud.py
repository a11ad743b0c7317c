"""The mission's heads-up display and panels, in the look of the shooting
range's menus: dark rounded cards, an orange ribbon, gold stars, white text
on coloured buttons. REFS maps the mission controller's widget fields to
the objects built here."""

MANAGER = "MissionManager"
DARK = [0.09, 0.12, 0.19, 1]
PANEL = [0.06, 0.08, 0.13, 0.78]
ORANGE = [0.96, 0.62, 0.14]
BLUE = [0.16, 0.42, 0.78]
GREEN = [0.2, 0.62, 0.3]
RED = [0.78, 0.24, 0.2]
GOLD = [1, 0.8, 0.22]
WHITE = [1, 1, 1]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, stretch=False):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    else:
        r.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot or anchor)})
    return r


def image(sprite="rounded", color=WHITE, radius=0, **keys):
    c = {"type": "Image", "sprite": sprite, "color": list(color)}
    if radius:
        c["cornerRadius"] = radius
    c.update(keys)
    return c


def label(text, size=44, color=WHITE, **keys):
    c = {"type": "Text", "text": text, "fontSize": size, "wrap": False, "color": list(color),
         "shadowOffset": [2, -3], "shadowColor": [0, 0, 0, 0.35], "raycastTarget": False}
    c.update(keys)
    return c


def node(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def text(name, value, pos, size=(400, 80), font=44, color=WHITE, anchor=(0.5, 0.5), active=True, pivot=None, **keys):
    return node(name, [rect(pos, size, anchor, pivot), label(value, font, color, **keys)], active=active)


def icon(name, glyph, pos, size=56, color=WHITE, anchor=(0.5, 0.5)):
    return node(name, [rect(pos, (size, size), anchor), image("icon:" + glyph, color, raycastTarget=False)])


def calls(*methods, target=MANAGER, component="LevelManagerCrime"):
    out = []
    for m in methods:
        if isinstance(m, tuple):
            out.append({"target": m[0], "component": m[1], "method": m[2]})
        else:
            out.append({"target": target, "component": component, "method": m})
    return out


def button(name, caption, glyph, pos, onclick, color=ORANGE, size=(380, 110), anchor=(0.5, 0.5), active=True):
    kids = [icon("Icon", glyph, (40, 0), 52, anchor=(0, 0.5)),
            node("Label", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                            "anchoredPosition": [34, 0], "sizeDelta": [-100, 0]}, label(caption, 46)])]
    return node(name, [rect(pos, size, anchor), image("rounded", color, size[1] / 2),
                       {"type": "Button", "onClick": onclick}], kids, active)


def round_button(name, glyph, pos, onclick, anchor, color=PANEL, size=120):
    return node(name, [rect(pos, (size, size), anchor), image("circle", color), {"type": "Button", "onClick": onclick}],
                [icon("Icon", glyph, (0, 0), int(size * 0.46))])


def dim(name, children, active=False, extra=()):
    return node(name, [rect(stretch=True), image("", [0, 0, 0, 0.62])] + list(extra), children, active)


def card(size, title, children, ribbon=ORANGE, pos=(0, 0)):
    w, h = size
    return node("Card", [rect(pos, size), image("rounded", DARK, 56)],
                [node("Ribbon", [rect((0, h / 2 - 70), (w - 120, 120)), image("rounded", ribbon, 60)],
                      [text("Title", title, (0, 0), (w - 160, 110), 62)])] + children)


# ------------------------------------------------------------------ HUD

def hud_canvas(minimap):
    top_left, top_right = (0, 1), (1, 1)
    kids = [
        round_button("Pause", "f04c", (-50, -50), calls("PauseMenu1"), top_right),
        node("LevelBadge", [rect((400, -40), (270, 110), top_left, (0, 1)), image("rounded", PANEL, 40)],
             [text("Level", "关卡: 01", (0, 0), (250, 100), 48)]),
        node("Health", [rect((400, -170), (460, 100), top_left, (0, 1)), image("rounded", PANEL, 40)], [
            icon("Heart", "f004", (44, 0), 52, [0.95, 0.3, 0.3], (0, 0.5)),
            node("Back", [rect((96, 0), (220, 30), (0, 0.5)), image("rounded", [0.2, 0.22, 0.28], 15)]),
            node("Fill", [rect((96, 0), (220, 30), (0, 0.5)),
                          image("rounded", [0.3, 0.85, 0.35], 15, imageType="Filled", fillMethod="Horizontal",
                                fillOrigin="Left", fillAmount=1)]),
            text("Percent", "100%", (-20, 0), (120, 80), 38, anchor=(1, 0.5))]),
        node("Clock", [rect((0, -40), (440, 150), (0.5, 1), (0.5, 1)), image("rounded", PANEL, 40)], [
            icon("Watch", "f017", (46, 16), 50, WHITE, (0, 0.5)),
            text("Time", "00:00", (10, 16), (220, 90), 66),
            text("Fraction", ":00", (160, 10), (100, 70), 40, [1, 1, 1, 0.75]),
            node("Best", [rect((0, -45), (300, 50)), image("", [0, 0, 0, 0])],
                 [text("Caption", "最佳", (-70, 0), (120, 50), 32, GOLD), text("Value", "00:00", (50, 0), (160, 50), 32, GOLD)])]),
        node("FreeTimer", [rect((0, -200), (300, 60), (0.5, 1), (0.5, 1)), image("rounded", PANEL, 30),
                           {"type": "FinishLine", "minutes": 0, "seconds": 0, "finishtext": "HudCanvas/FinishBanner",
                            "levelcomptobj": "MenuCanvas/Complete", "levelfailedobj": "MenuCanvas/Failed",
                            "continueMenuObj": "MenuCanvas/Failed/Continue", "_text": "HudCanvas/Clock/Time",
                            "_text2": "HudCanvas/Clock/Fraction"}],
             [text("Caption", "自由驾驶", (0, 0), (280, 60), 36)], active=False),
        node("Readouts", [rect((-190, -40), (330, 210), top_right, (1, 1)), image("rounded", PANEL, 40)], [
            icon("Flag", "f024", (48, 48), 48, GOLD, (0, 0.5)),
            text("Distance", "0", (30, 48), (200, 80), 56),
            icon("Gauge", "f0e4", (48, -48), 48, WHITE, (0, 0.5)),
            text("Speed", "0 km/h", (30, -48), (240, 80), 46)]),
        round_button("ArrowToggle", "f14e", (-50, -280), calls("OFFReminder"), top_right, size=110),
        round_button("Camera", "f030", (-50, -410), calls("switchCamera1"), top_right, size=110),
        round_button("Reposition", "f021", (-50, -540), calls("RePositionPlayer"), top_right, size=110),
        node("CheckpointStrip", [rect((0, -230), (600, 80), (0.5, 1), (0.5, 1))],
             [node("Back", [rect((0, 0), (600, 80)), image("rounded", PANEL, 40)]),
              icon("Flag", "f11e", (-250, 0), 46, [0.3, 1, 0.5]),
              text("Caption", "检查点", (-150, 0), (160, 60), 34),
              node("Line", [rect((90, 0), (330, 6)), image("rounded", [1, 1, 1, 0.3], 3)]),
              node("Pad", [rect((0, 0), (1, 1)), image("", [0, 0, 0, 0])])]
             + [icon("Marker%d" % k, "f111", (-20 + 90 * k, 0), 40, [0.3, 1, 0.5]) for k in range(4)], active=False),
        text("FinishBanner", "任务完成!", (0, 160), (1200, 200), 120, GOLD, active=False),
        # The help card lies under the opening tutorial cards, which cover it while they are up.
        # Low between the pedals, so the road and the criminals ahead stay in sight while it is up.
        node("ArrivalHelp", [rect((0, 30), (820, 230), (0.5, 0), (0.5, 0)), image("rounded", DARK, 40),
                             {"type": "PanelSwitch"}], [
            icon("Icon", "f14e", (-345, 30), 80, GOLD),
            text("Text", "跟随方向箭头和小地图上的旗帜前往目的地，\n注意避开来往的车辆。", (45, 42), (680, 110), 32, wrap=True),
            button("OK", "知道了", "f00c", (0, -62), calls("ReadytoStartMenu"), GREEN, (300, 80))]),
        tutorial("TutorialPursuit", "追捕罪犯", "f1b9",
                 "撞击罪犯的车辆，直到他们\n头顶的血条清空，再撞一次\n就能将其逮捕。别让他们逃到终点！"),
        tutorial("TutorialArrival", "紧急呼叫", "f0f9",
                 "有人需要帮助！在倒计时结束前\n赶到小地图上的旗帜处。"),
    ]
    if minimap:
        kids.append(minimap)
    return node("HudCanvas", [{"type": "Canvas", "sortingOrder": 10}], kids)


def tutorial(name, title, glyph, body):
    return dim(name, [card((1100, 560), title, [
        icon("Icon", glyph, (-380, 20), 150, GOLD),
        text("Text", body, (90, 20), (760, 260), 44, wrap=True),
        text("Hint", "5 秒后开始", (0, -210), (500, 60), 34, [1, 1, 1, 0.7])])], active=False)


def own_minimap():
    return node("Minimap", [rect((60, 60), (380, 380), (0, 0)), {"type": "Minimap", "map": "City"}])


# ------------------------------------------------------------------ panels

def menu_canvas():
    return node("MenuCanvas", [{"type": "Canvas", "sortingOrder": 30}],
                [pause_panel(), options_panel(), {"name": "PlayerOptions", "template": "ui_options"}, failed_panel(),
                 complete_panel(), loading_panel()])


def pause_panel():
    return dim("Pause", [card((900, 820), "暂停", [
        button("Resume", "继续", "f04b", (0, 180), calls("ResumeMenu"), GREEN, (520, 120)),
        button("Retry", "重新开始", "f01e", (0, 30), calls("RetryLev"), ORANGE, (520, 120)),
        button("Options", "设置", "f013", (0, -120), calls("OptionMenu", ("MenuCanvas/Options", "PanelSwitch", "Show")),
               BLUE, (520, 120)),
        button("Home", "主页", "f015", (0, -270), calls("PausetoHome"), RED, (520, 120))])],
        extra=[{"type": "Tween", "id": "pause", "target": "Card", "property": "scale", "from": [0.85, 0.85, 1],
                "to": [1, 1, 1], "duration": 0.2, "ease": "outBack", "ignoreTimeScale": True, "autoPlay": False}])


def switch(name, caption, glyph, y, on_call, off_call, on_name, off_name, on_glyph="f205", off_glyph="f204"):
    return node(name, [rect((0, y), (760, 120)), image("rounded", [0.9, 0.88, 0.84], 30)], [
        icon("Icon", glyph, (60, 0), 60, [0.2, 0.24, 0.32], (0, 0.5)),
        text("Name", caption, (-60, 0), (360, 80), 44, [0.15, 0.18, 0.25]),
        node(on_name, [rect((-90, 0), (150, 90), (1, 0.5)), image("icon:" + on_glyph, GREEN), {"type": "Button", "onClick": calls(on_call)}]),
        node(off_name, [rect((-90, 0), (150, 90), (1, 0.5)), image("icon:" + off_glyph, [0.5, 0.5, 0.5]),
                        {"type": "Button", "onClick": calls(off_call)}], active=False)])


def options_panel():
    return node("Options", [rect(stretch=True), image("", [0, 0, 0, 0.5]), {"type": "PanelSwitch"}], [
        node("Card", [rect((0, 0), (1000, 900)), image("rounded", [0.97, 0.96, 0.93], 44)], [
            node("TitleBar", [rect((0, 380), (1000, 140)), image("rounded", ORANGE, 44)]),
            text("Title", "设置", (0, 380), (600, 120), 62),
            round_button("Close", "f00d", (420, 380), calls(("MenuCanvas/Options", "PanelSwitch", "Hide")),
                         (0.5, 0.5), RED, 96),
            round_button("OptionsButton", "f013", (-420, 380), calls(("MenuCanvas/PlayerOptions", "OptionsPanel", "Open")),
                         (0.5, 0.5), BLUE, 96),
            # The driving controls' layout is arranged over the running HUD, which the editor holds still.
            round_button("LayoutButton", "f047", (-300, 380),
                         calls(("MenuCanvas/Options", "PanelSwitch", "Hide"), "ResumeMenu",
                               ("Canvas/DriveControls", "LayoutEditor", "Open")), (0.5, 0.5), BLUE, 96),
            switch("Music", "音乐", "f001", 200, "gameSoundToOFF", "gameSoundToON", "MusicON", "MusicOFF"),
            switch("Sound", "车辆音效", "f028", 60, "vehicleSoundToOFF", "vehicleSoundToON", "VehicleON", "VehicleOFF"),
            switch("Vibration", "震动", "f0f3", -80, "VibrationToOFF", "VibrationToON", "VibrationON", "VibrationOFF"),
            node("Steering", [rect((0, -250), (760, 150)), image("rounded", [0.9, 0.88, 0.84], 30)], [
                text("Name", "操控方式", (-230, 0), (280, 80), 44, [0.15, 0.18, 0.25]),
                node("Arrows", [rect((90, 0), (150, 120)), image("rounded", [0.8, 0.8, 0.8], 24),
                                {"type": "Button", "onClick": calls("ControllMenu")}], [
                    icon("ArrowSteerON", "f0b2", (0, 0), 80, GREEN), icon("ArrowSteerOFF", "f0b2", (0, 0), 80, [0.5, 0.5, 0.5])]),
                node("Wheel", [rect((270, 0), (150, 120)), image("rounded", [0.8, 0.8, 0.8], 24),
                               {"type": "Button", "onClick": calls("ControllMenu")}], [
                    icon("WheelSteerON", "f1cd", (0, 0), 80, GREEN), icon("WheelSteerOFF", "f1cd", (0, 0), 80, [0.5, 0.5, 0.5])])])])],
        active=False)


def failed_panel():
    return dim("Failed", [
        card((1000, 760), "任务失败", [
            icon("Icon", "f071", (0, 135), 150, [1, 0.55, 0.3]),
            text("Headline", "你必须快一点!", (0, -20), (900, 100), 60, GOLD),
            button("Retry", "重新开始", "f01e", (-220, -230), calls("RetryLev"), ORANGE, (400, 120)),
            button("Home", "主页", "f015", (220, -230), calls("BacktoHome"), RED, (400, 120))], RED),
        # The offer covers the failed card beneath it whole.
        dim("Continue", [card((1040, 800), "继续任务?", [
            icon("Icon", "f01e", (0, 105), 130, GREEN),
            text("Text", "再给你 20 秒，生命值恢复到 25%", (0, -40), (820, 80), 42),
            button("Continue", "继续", "f04b", (-200, -230), calls("ResumeCrashedMenu"), GREEN, (360, 120)),
            button("NoThanks", "不用了", "f00d", (200, -230), calls("CancelContinueMenu"), [0.4, 0.42, 0.48], (360, 120))],
            GREEN)], active=False)])


FIGURES = ["剩余时间", "生命值", "逮捕罪犯", "时间奖励", "生命奖励", "逮捕奖励", "总奖励"]


def complete_panel():
    rows = []
    for i, caption in enumerate(FIGURES):
        y = 150 - i * 62
        gold = i == len(FIGURES) - 1
        rows += [text("Caption%d" % i, caption, (-210, y), (360, 60), 38, GOLD if gold else [1, 1, 1, 0.8]),
                 text("F%d" % i, "$0" if i > 2 else "0", (210, y), (360, 60), 42 if not gold else 50, GOLD if gold else WHITE)]
    slots = [((-230, 300), 130), ((0, 318), 160), ((230, 300), 130)]
    kids = [node("Slot%d" % i, [rect(p, (s, s)), image("icon:f006", [1, 1, 1, 0.25])]) for i, (p, s) in enumerate(slots)]
    kids += [node("Star%d" % i, [rect(p, (s, s)), image("icon:f005", GOLD)], active=False) for i, (p, s) in enumerate(slots)]
    kids += [text("Job%d" % i, t, (0, 198), (600, 66), 44, GOLD, active=False)
             for i, t in enumerate(["干得不错", "干得漂亮!", "完美出警!"])]
    kids += [node("Badge%d" % i, [rect((-420, 300), (120, 120)), image("icon:" + g, c)], active=False)
             for i, (g, c) in enumerate([("f0a3", [0.7, 0.5, 0.3]), ("f0a3", [0.8, 0.8, 0.85]), ("f091", GOLD)])]
    kids += [text("Busted", "罪犯已全部落网!", (0, 445), (900, 90), 60), text("Answered", "紧急呼叫已处理!", (0, 445), (900, 90), 60,
                                                                        active=False)]
    kids += [node("Figures", [rect((0, 0), (1000, 500))], rows)]
    kids += [button("Next", "下一关", "f051", (-330, -330), calls("EarnNextLevel"), GREEN, (300, 110)),
             button("Retry", "重玩", "f01e", (0, -330), calls("RetryLev"), ORANGE, (300, 110)),
             button("Home", "主页", "f015", (330, -330), calls("EarnHomeLevel"), RED, (300, 110)),
             button("Double", "双倍奖励", "f03d", (0, -460), calls("DoubleRewardShow"), BLUE, (480, 110)),
             earn_prompt()]
    return dim("Complete", [node("Card", [rect((0, 0), (1200, 1040)), image("rounded", DARK, 56)], kids)])


def earn_prompt():
    # The prompt shades the whole complete card, so its buttons cannot be pressed past it.
    return node("EarnPrompt", [rect(stretch=True), image("rounded", [0, 0, 0, 0.6], 56), {"type": "PanelSwitch"}], [
        node("Box", [rect((0, 0), (900, 520)), image("rounded", [0.97, 0.96, 0.93], 44)]),
        node("TitleBar", [rect((0, 200), (900, 120)), image("rounded", ORANGE, 44)]),
        text("Title", "不要双倍奖励吗?", (0, 200), (800, 110), 54),
        text("Text", "看一段视频就能让这一关的奖励翻倍。", (0, 40), (800, 80), 40, [0.15, 0.18, 0.25]),
        button("Leave", "直接离开", "f00d", (-200, -150), calls("EarnCancelBtn"), [0.4, 0.42, 0.48], (360, 110)),
        button("Double", "双倍奖励", "f03d", (200, -150),
               calls("DoubleRewardShow", ("MenuCanvas/Complete/Card/EarnPrompt", "PanelSwitch", "Hide")), BLUE, (360, 110))],
        active=False)


def loading_panel():
    return node("Loading", [rect(stretch=True), image("", [0.05, 0.07, 0.11, 1])], [
        text("Text", "加载中...", (0, 60), (600, 100), 60),
        node("Bar", [rect((0, -60), (900, 40)), image("rounded", [0.2, 0.22, 0.28], 20)]),
        node("Fill", [rect((0, -60), (900, 40)), image("rounded", ORANGE, 20, imageType="Filled", fillMethod="Horizontal",
                                                      fillOrigin="Left", fillAmount=0)])], active=False)


REFS = {
    "levcomptObj": "MenuCanvas/Complete", "pauseMenuObj": "MenuCanvas/Pause", "levFailedObj": "MenuCanvas/Failed",
    "continueMenuObj": "MenuCanvas/Failed/Continue", "loadingObj": "MenuCanvas/Loading",
    "fillImage": "MenuCanvas/Loading/Fill",
    "pauseAnim": ["MenuCanvas/Pause"],
    "MusicON": "MenuCanvas/Options/Card/Music/MusicON", "MusicOFF": "MenuCanvas/Options/Card/Music/MusicOFF",
    "vehicleON": "MenuCanvas/Options/Card/Sound/VehicleON", "vehicleOFF": "MenuCanvas/Options/Card/Sound/VehicleOFF",
    "wheelSteerON": "MenuCanvas/Options/Card/Steering/Wheel/WheelSteerON",
    "wheelSteerOFF": "MenuCanvas/Options/Card/Steering/Wheel/WheelSteerOFF",
    "ArrowSteerON": "MenuCanvas/Options/Card/Steering/Arrows/ArrowSteerON",
    "ArrowSteerOFF": "MenuCanvas/Options/Card/Steering/Arrows/ArrowSteerOFF",
    "destanccetxt": "HudCanvas/Readouts/Distance", "speedtxt": "HudCanvas/Readouts/Speed",
    "AllStars": ["MenuCanvas/Complete/Card/Star%d" % i for i in range(3)],
    "finishTXT": ["MenuCanvas/Complete/Card/Figures/F%d" % i for i in range(7)],
    "jobdoneTXTObj": ["MenuCanvas/Complete/Card/Job%d" % i for i in range(3)],
    "Jobsdone": ["MenuCanvas/Complete/Card/Badge%d" % i for i in range(3)],
    "besttimeUI": "HudCanvas/Clock/Best", "FreemodeTimer": "HudCanvas/FreeTimer",
    "ArrivalHelp": "HudCanvas/ArrivalHelp", "ArrowObjARR": "DirectionArrow",
    "playerHealth": "HudCanvas/Health/Fill", "brustedObj": "MenuCanvas/Complete/Card/Busted",
    "callansweredObj": "MenuCanvas/Complete/Card/Answered", "dbrewardBtn": "MenuCanvas/Complete/Card/Double",
    "levenotxt": "HudCanvas/LevelBadge/Level", "tutorialPersuitObj": "HudCanvas/TutorialPursuit",
    "tutorialArrivalObj": "HudCanvas/TutorialArrival", "healthpaercet": "HudCanvas/Health/Percent",
    "gameoverTxt": "MenuCanvas/Failed/Card/Headline", "levbtn": "HudCanvas/LevelBadge",
    "EarnPrompt": "MenuCanvas/Complete/Card/EarnPrompt",
}


def direction_arrow():
    """The Arrival mode's arrow over the player's car, pointing at the destination: a chevron tilted
    toward the chase camera so it reads from behind."""
    def bar(name, x, yaw):
        return {"name": name, "position": [x, 0, 0], "rotation": [0, yaw, 0], "scale": [0.3, 0.3, 1.5],
                "components": [{"type": "MeshRenderer", "mesh": "box", "materials": ["materials/mission_arrow"],
                                "castShadows": False}]}
    return {"name": "DirectionArrow", "children": [
        {"name": "Chevron", "rotation": [-25, 0, 0], "children": [bar("Left", -0.42, 40), bar("Right", 0.42, -40)]}]}


def build(minimap_in_scene):
    minimap = None if minimap_in_scene else own_minimap()
    return [hud_canvas(minimap), menu_canvas(), direction_arrow()]
