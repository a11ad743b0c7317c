// The driving home ("Home") loaded headless on a store prepared per test:
// its pages, overlays, garage, vehicle chooser and level page, driven by
// pressing the scene's own buttons and keys.
#include "driving/CameraTumble.h"
#include "driving/CarSelect.h"
#include "driving/ChangeMaterials.h"
#include "driving/LevelSelect.h"
#include "driving/MainMenu.h"
#include "driving/LevelManagerCrime.h"
#include "driving/SoundController.h"
#include "driving/UIButtonsPressed.h"
#include "frontend/MainMenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputState.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/GameEntry.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarEffects.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

using pr::Prefs;

namespace {

class DrivingHomeTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 30;
    void SetUp() override {
        Prefs::use(&store);
        pr::Input::use(&input);
        pr::GameServices::signOut();
        Prefs::setInt("myconcent", 1);  // no consent prompt over the pages
        pr::GameEntry::setAdOutcome(pr::AdOutcome::Skip);
    }
    void TearDown() override {
        pr::Input::use(nullptr);
        pr::GameServices::signOut();
        Prefs::use(nullptr);
    }
    void open() {
        rt.scenes().loadBuildList();
        rt.scenes().load("Home");
        run(0.2f);
        menu = rt.findObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            input.beginFrame(kStep);
            rt.frame(kStep);
        }
    }
    pr::SceneObject* at(const std::string& path) {
        pr::SceneObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool shown(const std::string& path) {
        pr::SceneObject* o = rt.find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) { return at(path)->getComponent<pr::ui::Text>()->text; }
    void click(const std::string& path) {
        at(path)->getComponent<pr::ui::Button>()->onClick.invoke();
        run(0.1f);
    }
    void back() {
        input.keyDown(pr::Key::Escape);
        run(kStep);
        input.keyUp(pr::Key::Escape);
        run(0.1f);
    }
    // The page on show, by the name of its panel.
    std::string page() {
        std::string on;
        for (const char* p : {"HomePage", "GaragePage", "ModePage", "LevelPage"})
            if (shown(std::string("Canvas/") + p)) on += on.empty() ? p : std::string("+") + p;
        return on;
    }

    pr::PrefStore store;
    pr::InputState input;
    pr::Runtime rt{PRECINCT_CONTENT_DIR};
    MainMenu* menu = nullptr;
};

TEST_F(DrivingHomeTest, PageButtonsMoveBetweenTheFourPages) {
    open();
    EXPECT_EQ(page(), "HomePage");
    click("Canvas/HomePage/MainButtons/Garage");
    EXPECT_EQ(page(), "GaragePage");
    EXPECT_EQ(menu->HomeMode, MenuMode::CarSelection);
    click("Canvas/GaragePage/ToModes");
    EXPECT_EQ(page(), "ModePage");
    click("Canvas/ModePage/Tiles/Arrival");
    EXPECT_EQ(page(), "GaragePage");
    EXPECT_EQ(Prefs::getInt("Mode"), 1);
    click("Canvas/GaragePage/Actions/Select");
    EXPECT_EQ(page(), "LevelPage");
    EXPECT_EQ(menu->HomeMode, MenuMode::LevelSelection);
    click("Canvas/LevelPage/TopBar/Back");
    EXPECT_EQ(page(), "GaragePage");
}

TEST_F(DrivingHomeTest, BackKeyClosesOverlaysFirstThenWalksThePagesAndTogglesTheExitPanel) {
    open();
    menu->SettingMenu();
    menu->CashStoreShow();
    menu->InfoMenu();
    run(0.1f);
    for (const char* overlay : {"Canvas/InfoMenu", "Canvas/CashStore", "Canvas/SettingMenu"}) {
        SCOPED_TRACE(overlay);
        EXPECT_TRUE(shown(overlay));
        back();
        EXPECT_FALSE(shown(overlay));
    }
    menu->HometoSelMenu();
    menu->GarageSeltoLevelMenu();
    run(0.1f);
    for (const char* next : {"GaragePage", "ModePage", "HomePage"}) {
        back();
        EXPECT_EQ(page(), next);
    }
    back();
    EXPECT_TRUE(shown("Canvas/ExitMenu"));
    EXPECT_EQ(page(), "");
    back();
    EXPECT_FALSE(shown("Canvas/ExitMenu"));
    EXPECT_EQ(page(), "HomePage");
}

TEST_F(DrivingHomeTest, EntryPageFollowsHowTheHomeWasReached) {
    struct Case {
        const char* how;
        int pauseback;
        bool fromMission, fromRange;
        const char* page;
    };
    for (const Case& c : {Case{"normal launch", 0, false, false, "HomePage"},
                          Case{"mission left through its pause panel", 1, true, false, "LevelPage"},
                          Case{"mission left for home", 0, true, false, "HomePage"},
                          Case{"stale pauseback without a mission", 1, false, false, "HomePage"},
                          Case{"the range's way back", 0, false, true, "ModePage"}}) {
        SCOPED_TRACE(c.how);
        Prefs::setInt("pauseback", c.pauseback);
        LevelManagerCrime::isFromPlayMenu = c.fromMission;
        MainMenuManager::isFromTraingGamePlay = c.fromRange;
        rt.scenes().loadBuildList();
        rt.scenes().load("Home");
        run(0.2f);
        EXPECT_EQ(page(), c.page);
        EXPECT_FALSE(LevelManagerCrime::isFromPlayMenu);
        EXPECT_FALSE(MainMenuManager::isFromTraingGamePlay);
    }
}

TEST_F(DrivingHomeTest, OpeningResetsAnOutOfRangeLevelAndShowsTheBadge) {
    Prefs::setInt("ArrivalLevelID", 21);
    open();
    EXPECT_EQ(Prefs::getInt("ArrivalLevelID"), 0);
    EXPECT_EQ(text("Canvas/HomePage/Profile/LevelBadge/Text"), "关卡 01");
    EXPECT_EQ(text("Canvas/HomePage/Profile/Name"), "玩家");
    EXPECT_EQ(MainMenu::levelBadge(8), "关卡 09");
    EXPECT_EQ(MainMenu::levelBadge(9), "关卡 10");
    EXPECT_EQ(MainMenu::levelBadge(20), "关卡 21");
}

// Stored values far out of range show what they can mean on every page, and
// stay as they are stored.
TEST_F(DrivingHomeTest, OutOfRangeStoredValuesShowClampedAndStayStored) {
    const std::string list = "Canvas/LevelPage/ArrivalList/Level";
    struct Case {
        int stored;           // "CarID", "ArrivalLevelNum"
        int coins;            // "Tcoins"
        const char* wallet;   // as the readouts show it
        bool levelsOpen;      // the first and the last level of the page
    };
    for (const Case& c : {Case{-1, -1, "0", false}, Case{99, 2147483647, "2147483647", true},
                          Case{INT_MIN, INT_MIN, "0", false}, Case{INT_MAX, 0, "0", true}}) {
        SCOPED_TRACE(c.stored);
        store.deleteAll();
        Prefs::setInt("myconcent", 1);
        Prefs::setInt("FirstRun", 3);
        Prefs::setInt("CarID", c.stored);
        Prefs::setInt("ArrivalLevelID", -1);
        Prefs::setInt("ArrivalLevelNum", c.stored);
        Prefs::setInt("Tcoins", c.coins);
        Prefs::setFloat("ArrivalMinutes0", 1e30f);
        Prefs::setFloat("ArrivalSeconds0", -1e30f);
        open();
        EXPECT_EQ(text("Canvas/HomePage/Profile/LevelBadge/Text"), "关卡 01");
        EXPECT_EQ(text("Canvas/HomePage/Profile/Coins/Amount"), c.wallet);
        menu->HometoSelMenu();
        run(0.1f);
        EXPECT_EQ(text("Canvas/GaragePage/TopBar/Coins/Amount"), c.wallet);
        EXPECT_TRUE(shown("Showroom/Turntable/Cars/Patrol")) << "an unknown car shows the first one";
        EXPECT_FALSE(shown("Canvas/GaragePage/Prev"));
        menu->GarageSeltoLevelMenu();
        run(0.1f);
        EXPECT_EQ(shown(list + "1/Open"), c.levelsOpen);
        EXPECT_EQ(shown(list + "21/Open"), c.levelsOpen);
        EXPECT_EQ(text(list + "1/Time"), "99:00");
        EXPECT_EQ(text("Canvas/LevelPage/TopBar/Coins/Amount"), c.wallet);
        for (const char* key : {"CarID", "ArrivalLevelNum"}) EXPECT_EQ(Prefs::getInt(key), c.stored) << key;
        EXPECT_EQ(Prefs::getInt("ArrivalLevelID"), -1);
        EXPECT_EQ(Prefs::getInt("Tcoins"), c.coins);
    }
}

// Random mixes of the keys the home reads, at and past the edges of their
// range: every page opens, the garage steps both ways and a level is chosen.
TEST_F(DrivingHomeTest, AnyMixOfStoredKeysWalksThePages) {
    const char* keys[] = {"FirstRun", "Mode", "CarID", "ArrivalLevelID", "ArrivalLevelNum", "Tcoins", "LevelStarAR0",
                          "LevelStarAR20", "pauseback", "controll", "GMusic", "VSound", "unlockFree", "BusBuy", "Car3"};
    const int edges[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 20, 21, INT_MAX};
    std::mt19937 random(17);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(edges) - 1);
    for (int round = 0; round < 20; ++round) {
        store.deleteAll();
        Prefs::setInt("myconcent", 1);
        std::string mix;
        for (const char* key : keys) {
            const int value = edges[pick(random)];
            Prefs::setInt(key, value);
            mix += std::string(key) + "=" + std::to_string(value) + " ";
        }
        SCOPED_TRACE(mix);
        open();
        EXPECT_EQ(text("Canvas/HomePage/Profile/Coins/Amount").find('-'), std::string::npos);
        menu->HometoSelMenu();
        CarSelect* garage = CarSelect::CarSelectIns.get();
        ASSERT_NE(garage, nullptr);
        for (int i = 0; i < 10; ++i) garage->NextCar();
        for (int i = 0; i < 10; ++i) garage->PrevCar();
        EXPECT_EQ(garage->ID, 0);
        garage->SelectCar();
        run(0.2f);
        EXPECT_EQ(page(), "LevelPage");
        click("Canvas/LevelPage/ArrivalList/Level1");
        EXPECT_EQ(rt.scenes().activeSceneName(), "Home");
    }
}

TEST_F(DrivingHomeTest, SignedInThePlayerKeepsTheDefaultNameAndGetsThePicture) {
    open();
    const std::vector<std::string> pictures = {"Canvas/HomePage/Profile/Picture/Icon", "Canvas/GaragePage/TopBar/Profile/Picture/Icon",
                                               "Canvas/LevelPage/TopBar/Profile/Picture/Icon", "Canvas/CashStore/Header/Profile/Picture/Icon"};
    auto sprite = [&](const std::string& path) { return rt.find(path)->getComponent<pr::ui::Image>()->sprite; };
    EXPECT_EQ(sprite(pictures[0]), menu->profileSP);
    run(pr::GameServices::signInDelay() + 0.5f);
    ASSERT_TRUE(pr::GameServices::isAuthenticated());
    EXPECT_EQ(text("Canvas/HomePage/Profile/Name"), "玩家");
    EXPECT_EQ(menu->UserName, "玩家");
    menu->HometoSelMenu();
    menu->GarageSeltoLevelMenu();
    menu->CashStoreShow();
    run(0.1f);
    for (const std::string& p : pictures) EXPECT_EQ(sprite(p), menu->signedInPicture) << p;
}

TEST_F(DrivingHomeTest, InformationShowsTheVersion) {
    open();
    menu->InfoMenu();
    run(0.1f);
    EXPECT_EQ(text("Canvas/InfoMenu/Card/Version"), pr::DeviceServices::version() + " 版本");
}

TEST_F(DrivingHomeTest, VehicleChooserBuysOnlyWithEnoughCoinsAndNeverTwice) {
    struct Case {
        const char* what;
        int index, coins;
        std::vector<std::pair<const char*, int>> before;
        int coinsAfter, carId;
        bool storeOpens, owned;
    };
    for (const Case& c : {Case{"bus one coin short", 1, 39999, {}, 39999, 0, true, false},
                          Case{"bus with exactly its price", 1, 40000, {}, 0, 1, false, true},
                          Case{"truck one coin short", 2, 79999, {}, 79999, 0, true, false},
                          Case{"owned truck again", 2, 500, {{"TruckBuy", 1}}, 500, 2, false, true},
                          Case{"bus bought in the garage", 1, 500, {{"Car1", 3}}, 500, 1, false, true},
                          Case{"police car", 0, 500, {{"CarID", 2}}, 500, 0, false, true},
                          Case{"no such vehicle", 3, 500, {}, 500, 0, false, false}}) {
        SCOPED_TRACE(c.what);
        store.deleteAll();
        Prefs::setInt("myconcent", 1);
        for (auto [key, value] : c.before) Prefs::setInt(key, value);
        open();
        Prefs::setInt("Tcoins", c.coins);
        menu->VehicleSel(c.index);
        run(0.1f);
        EXPECT_EQ(Prefs::getInt("Tcoins"), c.coinsAfter);
        EXPECT_EQ(Prefs::getInt("CarID"), c.carId);
        EXPECT_EQ(shown("Canvas/CashStore"), c.storeOpens);
        EXPECT_EQ(CarSelect::isOwned(c.index), c.owned);
    }
}

TEST_F(DrivingHomeTest, GarageStepsThroughTheCarsAndSellsThemForExactlyTheirPrice) {
    open();
    click("Canvas/HomePage/MainButtons/Garage");
    CarSelect* garage = rt.findObjectOfType<CarSelect>();
    EXPECT_EQ(garage->ID, 0);
    EXPECT_FALSE(shown("Canvas/GaragePage/Prev"));
    EXPECT_FALSE(shown("Canvas/GaragePage/Actions/Buy")) << "the police car is owned";
    EXPECT_EQ(Prefs::getInt("Car0"), 3);

    for (int i = 0; i < 3; ++i) click("Canvas/GaragePage/Next");
    EXPECT_EQ(Prefs::getInt("CarID"), 3) << "a car not owned is stored as chosen at once";
    EXPECT_TRUE(shown("Canvas/GaragePage/Prev"));
    EXPECT_EQ(text("Canvas/GaragePage/CarName"), garage->Names[3]);
    EXPECT_EQ(text("Canvas/GaragePage/PriceBadge/Value"), "$ " + std::to_string(garage->Values[3]));
    EXPECT_TRUE(shown("Canvas/GaragePage/Features/Card3"));
    EXPECT_FALSE(shown("Canvas/GaragePage/Features/Card0"));
    EXPECT_TRUE(shown("Showroom/Turntable/Cars/Compact"));
    EXPECT_FALSE(shown("Showroom/Turntable/Cars/Patrol"));

    click("Canvas/GaragePage/Actions/Select");
    EXPECT_EQ(page(), "GaragePage") << "a car not owned cannot be selected";

    Prefs::setInt("Tcoins", garage->Values[3] - 1);
    click("Canvas/GaragePage/Actions/Buy");
    EXPECT_TRUE(shown("Canvas/BuyPrompt"));
    EXPECT_EQ(Prefs::getInt("Tcoins"), garage->Values[3] - 1);
    EXPECT_FALSE(CarSelect::isOwned(3));
    click("Canvas/BuyPrompt/Card/Close");

    Prefs::setInt("Tcoins", garage->Values[3]);
    click("Canvas/GaragePage/Actions/Buy");
    EXPECT_EQ(Prefs::getInt("Tcoins"), 0);
    EXPECT_EQ(Prefs::getInt("Car3"), 3);
    EXPECT_FALSE(shown("Canvas/GaragePage/Actions/Buy"));
    EXPECT_FALSE(shown("Canvas/GaragePage/PriceBadge"));

    while (shown("Canvas/GaragePage/Next")) click("Canvas/GaragePage/Next");
    EXPECT_EQ(garage->ID, static_cast<int>(garage->cars.size()) - 1);
    EXPECT_FALSE(shown("Canvas/GaragePage/Next"));
}

TEST_F(DrivingHomeTest, PaintButtonsRecolourTheChosenCarOnly) {
    open();
    click("Canvas/HomePage/MainButtons/Garage");
    click("Canvas/GaragePage/Actions/Paint");
    ASSERT_TRUE(shown("Canvas/GaragePage/ColorList"));
    auto* swatch = at("Canvas/GaragePage/ColorList/3")->getComponent<ChangeMaterials>();
    auto painted = [&](int car, const pr::Color& c) {
        for (pr::MeshRenderer* r : swatch->materials[car]->object().getComponentsInChildren<pr::MeshRenderer>(true))
            if (r->materials.front() == swatch->materials[car]->paint && r->getColor("_Color") == c) return true;
        return false;
    };
    click("Canvas/GaragePage/ColorList/3");
    EXPECT_TRUE(painted(0, swatch->newcolor[3]));
    EXPECT_FALSE(painted(1, swatch->newcolor[3]));

    // A button named otherwise than by a palette index paints nothing.
    swatch->object().name = "14";
    swatch->changeCol();
    menu->CustomizationMenu();
    click("Canvas/GaragePage/Next");
    swatch->object().name = "7";
    swatch->changeCol();
    EXPECT_TRUE(painted(1, swatch->newcolor[7]));
    EXPECT_TRUE(painted(0, swatch->newcolor[3]));
}

TEST_F(DrivingHomeTest, OptionsStoreTheSwitchesAndFlipTheControlScheme) {
    open();
    const std::string row = "Canvas/SettingMenu/Card/";
    menu->SettingMenu();
    run(0.1f);
    click(row + "MusicRow/MusicON");
    EXPECT_EQ(Prefs::getInt("GMusic"), 1);
    EXPECT_TRUE(shown(row + "MusicRow/MusicOFF"));
    EXPECT_FLOAT_EQ(pr::AudioListener::volume(), 0);
    click(row + "MusicRow/MusicOFF");
    EXPECT_EQ(Prefs::getInt("GMusic"), 0);
    EXPECT_FLOAT_EQ(pr::AudioListener::volume(), 1);
    click(row + "VehicleRow/vehicleON");
    EXPECT_EQ(Prefs::getInt("VSound"), 1);
    click(row + "VibrationRow/VibrationON");
    EXPECT_EQ(Prefs::getInt("vibration"), 1);

    click(row + "ControlRow");
    EXPECT_EQ(Prefs::getInt("controll"), 2);
    EXPECT_TRUE(shown(row + "ControlRow/Schemes/wheelSteerON"));
    EXPECT_TRUE(shown(row + "ControlRow/Schemes/ArrowSteerOFF"));
    click(row + "ControlRow");
    EXPECT_EQ(Prefs::getInt("controll"), 1);
    EXPECT_TRUE(shown(row + "ControlRow/Schemes/ArrowSteerON"));
    Prefs::setInt("controll", 0);
    click(row + "ControlRow");
    EXPECT_EQ(Prefs::getInt("controll"), 0);
    EXPECT_TRUE(shown(row + "ControlRow/Schemes/ArrowSteerON")) << "an unknown scheme leaves the icons";
}

TEST_F(DrivingHomeTest, LevelPageShowsLocksStarsTimesAndTheNewestLevel) {
    Prefs::setInt("FirstRun", 3);
    Prefs::setInt("ArrivalLevelNum", 3);
    Prefs::setInt("LevelStarAR0", 3);
    Prefs::setInt("LevelStarAR1", 2);
    Prefs::setFloat("ArrivalMinutes0", 1);
    Prefs::setFloat("ArrivalSeconds0", 7.8f);
    Prefs::setFloat("ArrivalMinutes1", 12);
    Prefs::setFloat("ArrivalSeconds1", 30);
    Prefs::setInt("Mode", 3);
    open();
    EXPECT_EQ(Prefs::getInt("Mode"), 1) << "a mode the page does not offer becomes Arrival";
    menu->HometoSelMenu();
    menu->GarageSeltoLevelMenu();
    run(0.1f);
    const std::string list = "Canvas/LevelPage/ArrivalList/Level";
    struct Case {
        int level;
        bool locked;
        int stars;
        const char* time;
    };
    for (const Case& c : {Case{1, false, 3, "01:07"}, Case{2, false, 2, "12:30"}, Case{3, false, 0, "00:00"},
                          Case{4, true, 0, "00:00"}, Case{21, true, 0, "00:00"}}) {
        SCOPED_TRACE(c.level);
        const std::string b = list + std::to_string(c.level);
        EXPECT_EQ(shown(b + "/Lock"), c.locked);
        EXPECT_EQ(shown(b + "/Open"), !c.locked);
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(shown(b + "/Star" + std::to_string(s)), s <= c.stars) << s;
        EXPECT_EQ(text(b + "/Time"), c.time);
    }
    EXPECT_EQ(at(list + "3")->getComponent<pr::ui::Image>()->sprite, "ring") << "the newest level";
    EXPECT_FLOAT_EQ(at(list + "3")->transform().localScale().x, UIButtonsPressed::kScale);
    EXPECT_FLOAT_EQ(at(list + "1")->transform().localScale().x, 1);

    click(list + "5");
    EXPECT_FALSE(shown("Canvas/LevelPage/CoinPrompt")) << "a locked level shows nothing";
    click(list + "2");
    EXPECT_TRUE(shown("Canvas/LevelPage/CoinPrompt"));
    EXPECT_EQ(Prefs::getInt("ArrivalLevelID"), 1);
    click("Canvas/LevelPage/CoinPrompt/Card/Close");
    EXPECT_FALSE(shown("Canvas/LevelPage/CoinPrompt"));
    EXPECT_EQ(rt.scenes().activeSceneName(), "Home");
}

TEST_F(DrivingHomeTest, RecordedTimesReadAsMinutesAndWholeSeconds) {
    EXPECT_EQ(LevelSelect::recordText(1, 7.8f), "01:07");
    EXPECT_EQ(LevelSelect::recordText(12, 30), "12:30");
    EXPECT_EQ(LevelSelect::recordText(0, 0), "00:00");
    EXPECT_EQ(LevelSelect::recordText(9, 9.99f), "09:09");
}

TEST_F(DrivingHomeTest, FreeRoamingNeedsOneWatchedVideoPerInstallation) {
    open();
    menu->HometoModeMenu();
    run(0.1f);
    pr::GameEntry::setAdOutcome(pr::AdOutcome::Skip);
    click("Canvas/ModePage/Tiles/FreeRoam");
    run(3);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Home");
    EXPECT_NE(Prefs::getInt("unlockFree"), 2);
    EXPECT_TRUE(shown("Canvas/ModePage/Tiles/FreeRoam/VideoBadge"));

    pr::GameEntry::setAdOutcome(pr::AdOutcome::Complete);
    click("Canvas/ModePage/Tiles/FreeRoam");
    run(8);
    EXPECT_EQ(Prefs::getInt("unlockFree"), 2);
    EXPECT_EQ(Prefs::getInt("Mode"), 4);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Play2");

    // Back home, the button goes straight to the city without a video.
    pr::GameEntry::setAdOutcome(pr::AdOutcome::Skip);
    open();
    menu->HometoModeMenu();
    run(0.1f);
    EXPECT_FALSE(shown("Canvas/ModePage/Tiles/FreeRoam/VideoBadge"));
    click("Canvas/ModePage/Tiles/FreeRoam");
    run(3);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Play2");
}

TEST_F(DrivingHomeTest, TrainingOpensTheShootingHomeWhoseWayBackOpensTheModePage) {
    open();
    menu->HometoModeMenu();
    run(0.1f);
    click("Canvas/ModePage/Tiles/Training");
    run(3);
    ASSERT_EQ(rt.scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(Prefs::getInt("Mode"), 5);
    rt.findObjectOfType<MainMenuManager>()->BacktoCrimeMode();
    run(3);
    ASSERT_EQ(rt.scenes().activeSceneName(), "Home");
    EXPECT_EQ(page(), "ModePage");
}

// ---------------------------------------------------------------- sounds and the showcase

TEST_F(DrivingHomeTest, InterfaceSoundsStaySilentWhenSwitchedOffOrPaused) {
    open();
    SoundController* sound = SoundController::Static.get();
    ASSERT_NE(sound, nullptr);
    pr::AudioSource* source = sound->audioSources.front().get();
    struct Case {
        const char* what;
        int vsound;
        bool paused, plays;
    };
    for (const Case& c : {Case{"on", 0, false, true}, Case{"vehicle sounds off", 1, false, false},
                          Case{"listener paused", 0, true, false}}) {
        SCOPED_TRACE(c.what);
        source->stop();
        Prefs::setInt("VSound", c.vsound);
        pr::AudioListener::setPause(c.paused);
        sound->PlayLevlComptSound();
        EXPECT_EQ(source->isPlaying(), c.plays);
        if (c.plays) EXPECT_EQ(source->clip, sound->LevComptSound);
    }
    pr::AudioListener::setPause(false);
}

TEST_F(DrivingHomeTest, DraggingSpinsTheShowcaseAroundThePivot) {
    open();
    auto* tumble = rt.findObjectOfType<CameraTumble>();
    ASSERT_NE(tumble->camParent.get(), nullptr);
    EXPECT_EQ(tumble->camParent->name, "camParent");
    const pr::Vec3 pivot = at("Showroom/Turntable")->transform().position();
    EXPECT_NEAR(glm::distance(tumble->camParent->transform().position(), pivot), 0, 1e-4);
    auto dragRight = [&](float pixels) {
        const float before = tumble->camParent->transform().localEulerAngles().y;
        input.pointerDown(0, {400, 300});
        run(kStep);
        input.pointerMove(0, {400 + pixels, 300});
        run(kStep);
        input.pointerUp(0, {400 + pixels, 300});
        run(kStep);
        float turned = tumble->camParent->transform().localEulerAngles().y - before;
        if (turned > 180) turned -= 360;
        if (turned < -180) turned += 360;
        return turned;
    };
    EXPECT_NEAR(dragRight(100), 100 * tumble->tumbleSensitivity, 0.01);
    tumble->naturalMotion = false;
    EXPECT_NEAR(dragRight(100), -100 * tumble->tumbleSensitivity, 0.01);
}

} // namespace
