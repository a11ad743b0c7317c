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
#include "driving/StockVehicleTile.h"
#include "driving/TraingUIBtnPresed.h"
#include "driving/UIButtonsPressed.h"
#include "frontend/Check_Achievements.h"
#include "frontend/MainMenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/DataReader.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputState.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AchievementsScreen.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/GameEntry.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarEffects.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <glm/geometric.hpp>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

using pr::Prefs;

namespace {

// Each test gets its own preference store, input state and runtime, while sign-in, ad outcome and
// the "came from" flags are static and have to be put in place by SetUp or by the test itself. The
// usual course is to write preferences, call open(), act through click(), back() or the menu's own
// methods, and then read the pages or the store. open() may be called again within a test: it
// loads the home anew on the same store.
class DrivingHomeTest : public ::testing::Test {
protected:
    // Simulated seconds per frame; nothing here waits for the wall clock except the test that
    // starts outside programs.
    static constexpr float kStep = 1.0f / 30;
    void SetUp() override {
        Prefs::use(&store);
        pr::Input::use(&input);
        // The sign-in state is static, so one left by an earlier test would change the name strips
        // and the trophy button.
        pr::GameServices::signOut();
        Prefs::setInt("myconcent", 1);  // no consent prompt over the pages
        // Skip is the starting outcome, so a video earns nothing unless the test asks for
        // Complete.
        pr::GameEntry::setAdOutcome(pr::AdOutcome::Skip);
    }
    // The globals hold the addresses of this fixture's members, so they are taken back before
    // those members are destroyed.
    void TearDown() override {
        pr::Input::use(nullptr);
        pr::GameServices::signOut();
        Prefs::use(nullptr);
    }
    // Loads the home and lets it run briefly so that its components have started before a test
    // looks at them. The lookup is repeated at each call because a reload brings a new MainMenu.
    void open() {
        rt.scenes().loadBuildList();
        rt.scenes().load("Home");
        run(0.2f);
        menu = rt.findObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
    }
    // Runs whole frames until the time is covered, so a positive time gives at least one frame and
    // run(kStep) gives exactly one. Input is advanced before the frame that reads it.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            input.beginFrame(kStep);
            rt.frame(kStep);
        }
    }
    // A path that is not found is reported here with its text, which a bare null would not tell.
    pr::SceneObject* at(const std::string& path) {
        pr::SceneObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Asks for the whole chain of parents to be active, so a panel on a hidden page reads as
    // hidden. Unlike at(), an unknown path is no failure here and simply reads as not shown.
    bool shown(const std::string& path) {
        pr::SceneObject* o = rt.find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) { return at(path)->getComponent<pr::ui::Text>()->text; }
    // Invokes the handler directly, with no pointer and no test of whether the button is visible
    // or covered. That also skips the pressed state of the button; a test that needs it has to
    // send pointer events.
    void click(const std::string& path) {
        at(path)->getComponent<pr::ui::Button>()->onClick.invoke();
        run(0.1f);
    }
    // The key is held for exactly one frame, so one call is one press, and the time after it lets
    // the page change take effect.
    void back() {
        input.keyDown(pr::Key::Escape);
        run(kStep);
        input.keyUp(pr::Key::Escape);
        run(0.1f);
    }
    // The coin store, with the interstitial it opens with closed as a player would.
    void openStore() {
        menu->CashStoreShow();
        run(0.1f);
        // The overlay is asked for first because click() needs the Close button to exist.
        if (pr::GameEntry::Ad().overlay()) click("PublishingOverlay/Interstitial/Card/Close");
    }
    // The page on show, by the name of its panel.
    std::string page() {
        std::string on;
        // Visible panels are joined with "+", so two pages up at once read as
        // "HomePage+GaragePage" and fail a comparison with a single name. The result is empty when
        // no page is up, as under the exit panel.
        for (const char* p : {"HomePage", "GaragePage", "ModePage", "LevelPage"})
            if (shown(std::string("Canvas/") + p)) on += on.empty() ? p : std::string("+") + p;
        return on;
    }

    // Members are destroyed in reverse order, so the runtime goes first while the store and the
    // input declared above it still exist. Keep the runtime last of the three.
    pr::PrefStore store;
    pr::InputState input;
    pr::Runtime rt{PRECINCT_CONTENT_DIR};
    // Found by open() in the scene it loaded; after a change of scene it must be looked up again
    // before use.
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
    // The tile stores the mode and leads to the garage, not straight to the levels, since a car is
    // chosen in between.
    click("Canvas/ModePage/Tiles/Arrival");
    EXPECT_EQ(page(), "GaragePage");
    EXPECT_EQ(Prefs::getInt("Mode"), 1);
    // This gets through because the store is fresh and the chosen car is the police car, which
    // counts as owned; with a car not owned the garage would stay up.
    click("Canvas/GaragePage/Actions/Select");
    EXPECT_EQ(page(), "LevelPage");
    EXPECT_EQ(menu->HomeMode, MenuMode::LevelSelection);
    click("Canvas/LevelPage/TopBar/Back");
    EXPECT_EQ(page(), "GaragePage");
}

TEST_F(DrivingHomeTest, BackKeyClosesOverlaysFirstThenWalksThePagesAndTogglesTheExitPanel) {
    open();
    // Four overlays are stacked over the home page. The loop below names them from the last opened
    // to the first and expects one press to close one of them.
    menu->SettingMenu();
    menu->BuyPromptShow();
    openStore();
    menu->InfoMenu();
    run(0.1f);
    for (const char* overlay : {"Canvas/InfoMenu", "Canvas/CashStore", "Canvas/BuyPrompt", "Canvas/SettingMenu"}) {
        SCOPED_TRACE(overlay);
        EXPECT_TRUE(shown(overlay));
        back();
        EXPECT_FALSE(shown(overlay));
    }
    // These two calls go to the garage and on to the level page without pressing a button on the
    // way.
    menu->HometoSelMenu();
    menu->GarageSeltoLevelMenu();
    run(0.1f);
    click("Canvas/LevelPage/ArrivalList/Level1");
    ASSERT_TRUE(shown("Canvas/LevelPage/CoinPrompt"));
    // The coin prompt counts as an overlay too: the first press closes it and leaves the level
    // page, and only the next press starts walking back.
    back();
    EXPECT_FALSE(shown("Canvas/LevelPage/CoinPrompt"));
    EXPECT_EQ(page(), "LevelPage");
    for (const char* next : {"GaragePage", "ModePage", "HomePage"}) {
        back();
        EXPECT_EQ(page(), next);
    }
    back();
    EXPECT_TRUE(shown("Canvas/ExitMenu"));
    // The exit panel replaces the home page instead of lying over it, so no page is up until the
    // second press brings it back.
    EXPECT_EQ(page(), "");
    back();
    EXPECT_FALSE(shown("Canvas/ExitMenu"));
    EXPECT_EQ(page(), "HomePage");
}

TEST_F(DrivingHomeTest, TheExitPanelDrawsOneOfFourBackgroundsWithItsLogoAndQuits) {
    open();
    std::set<std::string> seen;
    // The background is drawn at random. If the four are equally likely, the chance that 60 draws
    // miss one of them is about 4 * 0.75^60, roughly one in eight million.
    for (int i = 0; i < 60; ++i) {
        click("Canvas/HomePage/CornerButtons/Exit");
        ASSERT_TRUE(shown("Canvas/ExitMenu"));
        const std::string background = at("Canvas/ExitMenu/Card/Background")->getComponent<pr::ui::Image>()->sprite;
        const auto drawn = std::find(menu->exitSp.begin(), menu->exitSp.end(), background);
        ASSERT_NE(drawn, menu->exitSp.end()) << background;
        // Only the last background of the list goes with Logo2; the ones before it go with Logo1.
        const bool lastOne = drawn == menu->exitSp.end() - 1;
        EXPECT_EQ(shown("Canvas/ExitMenu/Card/Logo1"), !lastOne);
        EXPECT_EQ(shown("Canvas/ExitMenu/Card/Logo2"), lastOne);
        seen.insert(background);
        click("Canvas/ExitMenu/Card/Stay");
        ASSERT_EQ(page(), "HomePage");
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_FALSE(rt.quitRequested());
    // Set by hand so that the check after Quit can see it cleared; it would read 0 anyway if it
    // had not been stored.
    Prefs::setInt("pauseback", 1);
    back();
    click("Canvas/ExitMenu/Card/Quit");
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_EQ(Prefs::getInt("pauseback"), 0) << "the next launch opens on the home panel";
}

TEST_F(DrivingHomeTest, BackKeyClosesTheAchievementsListAndLeavesThePublishersScreensAlone) {
    open();
    pr::GameServices::authenticate(nullptr);
    // Sign-in completes only after a delay of simulated time, and the trophy button opens the list
    // only for a signed-in player.
    run(pr::GameServices::signInDelay() + 0.2f);
    click("Canvas/HomePage/CornerButtons/Achievements");
    ASSERT_TRUE(pr::GameServices::achievementsUIShown());
    back();
    EXPECT_FALSE(pr::GameServices::achievementsUIShown());
    // One press must do one thing: closing the list may not also fall through to the home page and
    // raise the exit panel.
    EXPECT_FALSE(shown("Canvas/ExitMenu"));
    EXPECT_EQ(page(), "HomePage");

    click("Canvas/HomePage/Links/ServicePage");
    ASSERT_NE(pr::GameEntry::Ad().overlay(), nullptr);
    // The publisher's page takes the screen but not the key: the press neither closes it nor
    // reaches the home beneath. Once the page is closed by its own button, the same key raises the
    // exit panel again.
    back();
    EXPECT_NE(pr::GameEntry::Ad().overlay(), nullptr);
    EXPECT_FALSE(shown("Canvas/ExitMenu")) << "no exit panel under the publisher's page";
    click("PublishingOverlay/ServicePage/Card/Close");
    back();
    EXPECT_TRUE(shown("Canvas/ExitMenu"));
}

// The entry page depends on a stored key and two static flags. The level page needs both pauseback
// at 1 and the mission flag; either one alone gives the home page, as the third and fourth cases
// show. The range flag gives the mode page.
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
        // All three inputs are written in each round, since the store and the static flags carry
        // over from the round before.
        Prefs::setInt("pauseback", c.pauseback);
        LevelManagerCrime::isFromPlayMenu = c.fromMission;
        MainMenuManager::isFromTraingGamePlay = c.fromRange;
        rt.scenes().loadBuildList();
        rt.scenes().load("Home");
        run(0.2f);
        EXPECT_EQ(page(), c.page);
        // Loading the home uses the flags up. If they stayed set, a later plain visit would open
        // on the wrong page.
        EXPECT_FALSE(LevelManagerCrime::isFromPlayMenu);
        EXPECT_FALSE(MainMenuManager::isFromTraingGamePlay);
    }
}

TEST_F(DrivingHomeTest, OpeningResetsAnOutOfRangeLevelAndShowsTheBadge) {
    // Level ids count from 0 to 20 and the badge shows the id plus one with two digits, so 8 reads
    // as 09 and 20 as 21. Both 21 and -3 lie outside and are stored back as 0.
    for (auto [stored, kept, badge] : {std::tuple{21, 0, "关卡 01"}, std::tuple{-3, 0, "关卡 01"}, std::tuple{20, 20, "关卡 21"},
                                       std::tuple{8, 8, "关卡 09"}}) {
        SCOPED_TRACE(stored);
        Prefs::setInt("ArrivalLevelID", stored);
        open();
        EXPECT_EQ(Prefs::getInt("ArrivalLevelID"), kept);
        EXPECT_EQ(text("Canvas/HomePage/Profile/LevelBadge/Text"), badge);
    }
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
    // Negative coins show as 0 while the largest int shows in full. The number of open levels is
    // bounded too: with -1 even the first level is locked, with 99 or INT_MAX the last one, level
    // 21, is open.
    for (const Case& c : {Case{-1, -1, "0", false}, Case{99, 2147483647, "2147483647", true},
                          Case{INT_MIN, INT_MIN, "0", false}, Case{INT_MAX, 0, "0", true}}) {
        SCOPED_TRACE(c.stored);
        store.deleteAll();
        // deleteAll also removes the consent that SetUp stored, so it is written again before the
        // home opens.
        Prefs::setInt("myconcent", 1);
        Prefs::setInt("FirstRun", 3);
        Prefs::setInt("CarID", c.stored);
        Prefs::setInt("ArrivalLevelID", -1);
        Prefs::setInt("ArrivalLevelNum", c.stored);
        Prefs::setInt("Tcoins", c.coins);
        // Neither value fits an int, and converting such a float is undefined in C++, so the
        // readout has to clamp before it converts. Minutes stop at 99 and seconds at 0, which
        // gives the "99:00" expected below.
        Prefs::setFloat("ArrivalMinutes0", 1e30f);
        Prefs::setFloat("ArrivalSeconds0", -1e30f);
        open();
        EXPECT_EQ(text("Canvas/HomePage/Profile/LevelBadge/Text"), "关卡 01");
        EXPECT_EQ(text("Canvas/HomePage/Profile/Coins/Amount"), c.wallet);
        menu->HometoSelMenu();
        run(0.1f);
        EXPECT_EQ(text("Canvas/GaragePage/TopBar/Coins/Amount"), c.wallet);
        EXPECT_TRUE(shown("Showroom/Turntable/Cars/Patrol")) << "an unknown car shows the first one";
        // No Prev button means the garage stands at the first car in its own count as well, not
        // just on the turntable.
        EXPECT_FALSE(shown("Canvas/GaragePage/Prev"));
        menu->GarageSeltoLevelMenu();
        run(0.1f);
        EXPECT_EQ(shown(list + "1/Open"), c.levelsOpen);
        EXPECT_EQ(shown(list + "21/Open"), c.levelsOpen);
        EXPECT_EQ(text(list + "1/Time"), "99:00");
        EXPECT_EQ(text("Canvas/LevelPage/TopBar/Coins/Amount"), c.wallet);
        // Showing a page may clamp what it displays but must not write the clamped value back. The
        // level id is the exception and is checked on its own.
        for (const char* key : {"CarID", "ArrivalLevelNum"}) EXPECT_EQ(Prefs::getInt(key), c.stored) << key;
        EXPECT_EQ(Prefs::getInt("ArrivalLevelID"), 0) << "the home resets a level outside 0..20";
        EXPECT_EQ(Prefs::getInt("Tcoins"), c.coins);
    }
}

// Random mixes of the keys the home reads, at and past the edges of their
// range: every page opens, the garage steps both ways and a level is chosen.
TEST_F(DrivingHomeTest, AnyMixOfStoredKeysWalksThePages) {
    const char* keys[] = {"FirstRun", "Mode", "CarID", "ArrivalLevelID", "ArrivalLevelNum", "Tcoins", "LevelStarAR0",
                          "LevelStarAR20", "pauseback", "controll", "GMusic", "VSound", "unlockFree", "BusBuy", "Car3"};
    // Values at the ends of int, on both sides of zero, and on both sides of the last level id,
    // 20.
    const int edges[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 20, 21, INT_MAX};
    // The fixed seed gives the same mixes on each run with the same standard library, so a failing
    // mix can be run again.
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
        // Prints the whole mix with a failure, which is what is needed to repeat it by hand.
        SCOPED_TRACE(mix);
        open();
        // A minus sign would mean that a negative amount reached the readout unclamped.
        EXPECT_EQ(text("Canvas/HomePage/Profile/Coins/Amount").find('-'), std::string::npos);
        menu->HometoSelMenu();
        CarSelect* garage = CarSelect::CarSelectIns.get();
        ASSERT_NE(garage, nullptr);
        // The garage has 8 cars, so 10 steps reach the last from any start and 10 steps back reach
        // the first. The surplus steps check that both ends hold. It finishes on the police car,
        // which is owned, so SelectCar can go on to the level page.
        for (int i = 0; i < 10; ++i) garage->NextCar();
        for (int i = 0; i < 10; ++i) garage->PrevCar();
        EXPECT_EQ(garage->ID, 0);
        garage->SelectCar();
        run(0.2f);
        EXPECT_EQ(page(), "LevelPage");
        click("Canvas/LevelPage/ArrivalList/Level1");
        // The mix may leave level 1 open or locked. In both cases the press must not leave the
        // home: an open level puts its prompt up first.
        EXPECT_EQ(rt.scenes().activeSceneName(), "Home");
    }
}

TEST_F(DrivingHomeTest, SignedInThePlayerKeepsTheDefaultNameAndGetsThePicture) {
    // Each page's strip, looked at while that page is on screen.
    const std::vector<std::pair<std::string, std::string>> strips = {
        {"Canvas/HomePage/Profile/Name", "Canvas/HomePage/Profile/Picture/Icon"},
        {"Canvas/GaragePage/TopBar/Profile/Name", "Canvas/GaragePage/TopBar/Profile/Picture/Icon"},
        {"Canvas/LevelPage/TopBar/Profile/Name", "Canvas/LevelPage/TopBar/Profile/Picture/Icon"},
        {"Canvas/CashStore/Header/Profile/Name", "Canvas/CashStore/Header/Profile/Picture/Icon"}};
    auto sprite = [&](const std::string& path) { return at(path)->getComponent<pr::ui::Image>()->sprite; };
    auto walkThePages = [&](const std::string& picture) {
        // The steps build on one another: the first does nothing because the home page is already
        // up, and each later one starts from the page before it. Their order must match that of
        // the strips.
        const std::vector<std::function<void()>> toEach = {
            [&] {}, [&] { click("Canvas/HomePage/MainButtons/Garage"); }, [&] { click("Canvas/GaragePage/Actions/Select"); },
            [&] { openStore(); }};
        for (size_t i = 0; i < strips.size(); ++i) {
            toEach[i]();
            SCOPED_TRACE(strips[i].second);
            EXPECT_EQ(text(strips[i].first), "玩家");
            EXPECT_EQ(sprite(strips[i].second), picture);
        }
    };

    open();
    walkThePages(menu->profileSP);
    // Shows that sign-in did not complete during the walk above, so the pictures seen there were
    // those of a signed-out player.
    EXPECT_FALSE(pr::GameServices::isAuthenticated());

    open();
    // No button is pressed here: opening the home is enough to start the sign-in, and this waits
    // until it has completed.
    run(pr::GameServices::signInDelay() + 0.5f);
    ASSERT_TRUE(pr::GameServices::isAuthenticated());
    EXPECT_EQ(menu->UserName, "玩家");
    EXPECT_EQ(Prefs::getString("name"), "玩家");
    walkThePages(menu->signedInPicture);

    // Back from a mission the home opens on the level page; its strip still
    // carries the picture once the player walks back to it.
    Prefs::setInt("pauseback", 1);
    // Together with pauseback this makes the home open on the level page, so that strip is filled
    // without the home page having been on screen first.
    LevelManagerCrime::isFromPlayMenu = true;
    open();
    ASSERT_EQ(page(), "LevelPage");
    EXPECT_EQ(sprite(strips[2].second), menu->signedInPicture);
    // Three presses lead from the levels over the garage and the mode page to the home page.
    for (int i = 0; i < 3; ++i) back();
    ASSERT_EQ(page(), "HomePage");
    EXPECT_EQ(sprite(strips[0].second), menu->signedInPicture);
}

TEST_F(DrivingHomeTest, ItsAchievementsComponentIsTheLiveOneWithEveryAchievementOfBothGames) {
    open();
    Check_Achievements* live = Check_Achievements::instance();
    ASSERT_NE(live, nullptr);
    // A second component could take the instance's place, so exactly one may exist in the scene.
    EXPECT_EQ(rt.findObjectsOfType<Check_Achievements>(true).size(), 1u);
    for (const Check_Achievements::Achievement& a : Check_Achievements::achievements()) {
        SCOPED_TRACE(a.title);
        // The table holds pointers to members, so this reads the fields of the live component. An
        // achievement listed in the table but left without a name or id in the scene data is
        // caught here.
        EXPECT_FALSE((live->*a.name).empty());
        EXPECT_FALSE((live->*a.id).empty());
    }

    // Signed out, the trophy button signs in and keeps the default name;
    // signed in, it opens the list.
    click("Canvas/HomePage/CornerButtons/Achievements");
    // The first press only begins the sign-in and does not open the list by itself later; a second
    // press is needed once the player is signed in.
    EXPECT_FALSE(pr::GameServices::achievementsUIShown());
    run(pr::GameServices::signInDelay() + 0.5f);
    ASSERT_TRUE(pr::GameServices::isAuthenticated());
    EXPECT_EQ(Prefs::getString("name"), "玩家");
    EXPECT_EQ(text("Canvas/HomePage/Profile/Name"), "玩家");
    click("Canvas/HomePage/CornerButtons/Achievements");
    EXPECT_TRUE(pr::GameServices::achievementsUIShown());
    pr::AchievementsScreen::close();
}

TEST_F(DrivingHomeTest, InformationShowsTheVersion) {
    open();
    menu->InfoMenu();
    run(0.1f);
    // The expected text is built from the device service, so a new version number needs no change
    // here.
    EXPECT_EQ(text("Canvas/InfoMenu/Card/Version"), pr::DeviceServices::version() + " 版本");
}

TEST_F(DrivingHomeTest, TheCoinStoreCreditsEachWatchedVideoOnceAndEveryReadoutShowsIt) {
    struct Case {
        const char* offer;
        pr::AdOutcome outcome;
        int credit;
    };
    // Each case starts from 200 coins. A completed 500 offer must give 700, where a double credit
    // would give 1200; a skipped video leaves 200.
    for (const Case& c : {Case{"Offer500", pr::AdOutcome::Complete, 500}, Case{"Offer500b", pr::AdOutcome::Complete, 500},
                          Case{"Offer1000", pr::AdOutcome::Complete, 1000}, Case{"Offer1000", pr::AdOutcome::Skip, 0}}) {
        SCOPED_TRACE(c.offer);
        open();
        // Written after open() so that the home starts first and the amount is the same in each
        // round, whatever the round before has earned.
        Prefs::setInt("Tcoins", 200);
        openStore();
        pr::GameEntry::setAdOutcome(c.outcome);
        click("Canvas/CashStore/Offers/" + std::string(c.offer) + "/Watch");
        // Runs past the end of the video, since the credit depends on how it ends.
        run(pr::GameEntry::Ad().videoLength() + 0.5f);
        EXPECT_EQ(Prefs::getInt("Tcoins"), 200 + c.credit);
        EXPECT_EQ(text("Canvas/CashStore/Header/Coins/Amount"), std::to_string(200 + c.credit));
        click("Canvas/CashStore/Header/Back");
        // The home was not loaded again, so its readout has to follow the change made in the store
        // overlay.
        EXPECT_EQ(text("Canvas/HomePage/Profile/Coins/Amount"), std::to_string(200 + c.credit));
    }
}

TEST_F(DrivingHomeTest, LinksOpenTheirWebPagesAndThePublisherItsOwnPages) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("driving-home-links-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path opener = dir / "opener.sh", opened = dir / "opened";
    // Stands in for the browser: it appends its first argument to a file, one address to a line.
    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // before it is run.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << opened.string() << "\n";
    // A newly written file is not executable, and the opener is started as a program.
    fs::permissions(opener, fs::perms::owner_all);
    pr::DeviceServices::setUrlOpener(opener.string());
    open();
    for (const char* link : {"Canvas/HomePage/CornerButtons/Privacy", "Canvas/HomePage/Links/MoreApp",
                             "Canvas/HomePage/Links/GameAds1", "Canvas/HomePage/Links/GameAds2"})
        click(link);
    // The opener is a static setting, so the usual one is put back as soon as the links have been
    // pressed.
    pr::DeviceServices::setUrlOpener("xdg-open");
    std::string lines;
    // The openers are separate processes that do not advance with the runtime's frames, so this
    // waits in real time, at most 200 * 10 ms = 2 s, and stops once four lines are complete.
    for (int i = 0; i < 200 && std::count(lines.begin(), lines.end(), '\n') < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A fresh stream reads the file from its start on each pass; until the first opener has
        // written, nothing is read and the text stays empty.
        std::stringstream file;
        file << std::ifstream(opened).rdbuf();
        lines = file.str();
    }
    std::vector<std::string> urls;
    // The stream has its own copy of the text, so reading each line back into the same string is
    // sound.
    for (std::istringstream in(lines); std::getline(in, lines);) urls.push_back(lines);
    std::sort(urls.begin(), urls.end());  // the openers run side by side
    std::vector<std::string> wanted = {menu->privacyPolicyURL, menu->moreAppURL, menu->gameAds1URL, menu->gameAds2URL};
    std::sort(wanted.begin(), wanted.end());
    // Comparing the whole sorted lists also catches an address opened twice or one too many.
    EXPECT_EQ(urls, wanted);
    fs::remove_all(dir);

    for (const char* page : {"Canvas/HomePage/Links/AgreePage", "Canvas/HomePage/Links/MorePage", "Canvas/HomePage/Links/ServicePage"}) {
        SCOPED_TRACE(page);
        click(page);
        ASSERT_NE(pr::GameEntry::Ad().overlay(), nullptr);
        // The overlay is closed each time so that the next link has to open its own for the check
        // to pass.
        click("PublishingOverlay/ServicePage/Card/Close");
    }
}

TEST_F(DrivingHomeTest, VehicleChooserBuysOnlyWithEnoughCoinsAndNeverTwice) {
    struct Case {
        const char* what;
        int index, coins;
        std::vector<std::pair<const char*, int>> before;
        int coinsAfter, carId;
        bool storeOpens, owned;
    };
    // The bus costs 40000 and the truck 80000. One coin less opens the coin store and changes
    // nothing; the exact price leaves 0. Ownership may come from the chooser's key (TruckBuy) or
    // the garage's (Car1 at 3), and either way the car is chosen without paying again. Index 3 is
    // no vehicle and leaves coins and choice alone.
    for (const Case& c : {Case{"bus one coin short", 1, 39999, {}, 39999, 0, true, false},
                          Case{"bus with exactly its price", 1, 40000, {}, 0, 1, false, true},
                          Case{"truck one coin short", 2, 79999, {}, 79999, 0, true, false},
                          Case{"owned truck again", 2, 500, {{"TruckBuy", 1}}, 500, 2, false, true},
                          Case{"bus bought in the garage", 1, 500, {{"Car1", 3}}, 500, 1, false, true},
                          Case{"police car", 0, 500, {{"CarID", 2}}, 500, 0, false, true},
                          Case{"no such vehicle", 3, 500, {}, 500, 0, false, false}}) {
        SCOPED_TRACE(c.what);
        // Cars bought in one case would count as owned in the next, so each case starts from an
        // empty store.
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
        // The turntable shows the chosen car, and the chooser's tiles say
        // what is owned and which one is chosen.
        EXPECT_EQ(rt.findObjectOfType<CarSelect>()->ID, c.carId);
        EXPECT_TRUE(shown("Showroom/Turntable/Cars/" + std::string(c.carId == 0 ? "Patrol" : c.carId == 1 ? "Bus" : "Truck")));
        const std::string tiles[] = {"Police", "Bus", "Truck"}, prices[] = {"免费", "$ 40000", "$ 80000"};
        for (int i = 0; i < 3; ++i) {
            const std::string tile = "Canvas/HomePage/VehicleChooser/" + tiles[i];
            // The mark follows the stored car and not the pressed tile: after a refused purchase
            // it stays on the police car.
            EXPECT_EQ(shown(tile + "/Chosen"), c.carId == i) << tile;
            // Only the tile acted on is compared for its price text; with index 3 there is no such
            // tile and the check is passed over.
            if (i == c.index) {
                EXPECT_EQ(text(tile + "/Price"), c.owned ? StockVehicleTile::kOwnedText : prices[i]) << tile;
            }
        }
    }
}

TEST_F(DrivingHomeTest, GarageStepsThroughTheCarsAndSellsThemForExactlyTheirPrice) {
    open();
    click("Canvas/HomePage/MainButtons/Garage");
    CarSelect* garage = rt.findObjectOfType<CarSelect>();
    EXPECT_EQ(garage->ID, 0);
    EXPECT_FALSE(shown("Canvas/GaragePage/Prev"));
    EXPECT_FALSE(shown("Canvas/GaragePage/Actions/Buy")) << "the police car is owned";
    // The police car is recorded as owned although the store was empty and nothing was bought; 3
    // is the value that marks a car as owned in the garage.
    EXPECT_EQ(Prefs::getInt("Car0"), 3);

    for (int i = 0; i < 3; ++i) click("Canvas/GaragePage/Next");
    // Stepping through the garage already changes CarID, so a stored CarID does not prove
    // ownership; isOwned has to be asked for that.
    EXPECT_EQ(Prefs::getInt("CarID"), 3) << "a car not owned is stored as chosen at once";
    EXPECT_TRUE(shown("Canvas/GaragePage/Prev"));
    EXPECT_EQ(text("Canvas/GaragePage/CarName"), garage->Names[3]);
    // Name and price are compared with the garage's own lists, so a changed price needs no edit
    // here.
    EXPECT_EQ(text("Canvas/GaragePage/PriceBadge/Value"), "$ " + std::to_string(garage->Values[3]));
    EXPECT_TRUE(shown("Canvas/GaragePage/Features/Card3"));
    EXPECT_FALSE(shown("Canvas/GaragePage/Features/Card0"));
    EXPECT_TRUE(shown("Showroom/Turntable/Cars/Compact"));
    EXPECT_FALSE(shown("Showroom/Turntable/Cars/Patrol"));

    click("Canvas/GaragePage/Actions/Select");
    EXPECT_EQ(page(), "GaragePage") << "a car not owned cannot be selected";

    // One coin short: the purchase must be refused as a whole, with the prompt up, the coins
    // untouched and the car still not owned.
    Prefs::setInt("Tcoins", garage->Values[3] - 1);
    click("Canvas/GaragePage/Actions/Buy");
    EXPECT_TRUE(shown("Canvas/BuyPrompt"));
    EXPECT_EQ(Prefs::getInt("Tcoins"), garage->Values[3] - 1);
    EXPECT_FALSE(CarSelect::isOwned(3));
    click("Canvas/BuyPrompt/Card/Close");

    // The exact price is enough and leaves 0, so the comparison with the price has to include
    // equality.
    Prefs::setInt("Tcoins", garage->Values[3]);
    click("Canvas/GaragePage/Actions/Buy");
    EXPECT_EQ(Prefs::getInt("Tcoins"), 0);
    EXPECT_EQ(Prefs::getInt("Car3"), 3);
    EXPECT_FALSE(shown("Canvas/GaragePage/Actions/Buy"));
    EXPECT_FALSE(shown("Canvas/GaragePage/PriceBadge"));

    while (shown("Canvas/GaragePage/Next")) click("Canvas/GaragePage/Next");
    // The Next button goes away on the last car, which is what ends the loop above.
    EXPECT_EQ(garage->ID, static_cast<int>(garage->cars.size()) - 1);
    EXPECT_FALSE(shown("Canvas/GaragePage/Next"));
}

// The garage's car n is the car the mission scene gives the player for
// "CarID" n: both lists name the same templates in the same order.
TEST(DrivingHomeContent, TheGarageShowsTheMissionsCarsInTheirOrder) {
    // Reads the scene's data file without loading the scene and returns the template names of the
    // children of the object with the given name, in file order. Only strings are returned, so the
    // result does not depend on the reader, which ends with the call.
    auto carTemplates = [](const char* scene, const char* listName) {
        std::vector<std::string> errors;
        pr::DataReader reader(scene, errors);
        const nlohmann::json* root = reader.load(std::string(PRECINCT_CONTENT_DIR) + "/scenes/" + scene);
        EXPECT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
        std::vector<std::string> templates;
        // The walk calls itself for nested children, which a plain lambda cannot do by name, hence
        // the std::function.
        std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& objects) {
            for (const nlohmann::json& o : objects) {
                if (o.value("name", "") == listName)
                    for (const nlohmann::json& car : o.at("children")) templates.push_back(car.value("template", ""));
                // The search goes through the whole tree, so the list may sit at any depth of the
                // scene.
                if (o.contains("children")) visit(o.at("children"));
            }
        };
        if (root) visit(root->at("objects"));
        return templates;
    };
    const std::vector<std::string> garage = carTemplates("Home.json", "Cars");
    // Checked apart from the comparison below, which two empty lists would pass as well.
    EXPECT_EQ(garage.size(), 8u);
    EXPECT_EQ(garage, carTemplates("Play2.json", "PlayerCars"));
}

TEST_F(DrivingHomeTest, PaintButtonsRecolourTheChosenCarOnly) {
    open();
    click("Canvas/HomePage/MainButtons/Garage");
    click("Canvas/GaragePage/Actions/Paint");
    ASSERT_TRUE(shown("Canvas/GaragePage/ColorList"));
    auto* swatch = at("Canvas/GaragePage/ColorList/3")->getComponent<ChangeMaterials>();
    // Looks through the car's renderers for one whose first material is the car's paint and whose
    // colour is the one asked for. Other materials, such as those of parts that are not painted,
    // do not count.
    auto painted = [&](int car, const pr::Color& c) {
        for (pr::MeshRenderer* r : swatch->materials[car]->object().getComponentsInChildren<pr::MeshRenderer>(true))
            if (r->materials.front() == swatch->materials[car]->paint && r->getColor("_Color") == c) return true;
        return false;
    };
    // The button's object name is its palette index, so "3" paints with newcolor[3].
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
    // With the garage one car further, the same button paints car 1. Car 0 keeping colour 3 shows
    // both that paint stays with its car and that the name "14" changed nothing.
    EXPECT_TRUE(painted(1, swatch->newcolor[7]));
    EXPECT_TRUE(painted(0, swatch->newcolor[3]));
}

TEST_F(DrivingHomeTest, OptionsStoreTheSwitchesAndFlipTheControlScheme) {
    open();
    const std::string row = "Canvas/SettingMenu/Card/";
    menu->SettingMenu();
    run(0.1f);
    // The stored switches are inverted: 0 is on and 1 is off. MusicON is the button seen while
    // music is on, so pressing it stores 1, silences the listener and brings up MusicOFF in its
    // place.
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

    // The row flips between two schemes, 2 for the wheel and 1 for the arrows, so two presses end
    // where they began.
    click(row + "ControlRow");
    EXPECT_EQ(Prefs::getInt("controll"), 2);
    EXPECT_TRUE(shown(row + "ControlRow/Schemes/wheelSteerON"));
    EXPECT_TRUE(shown(row + "ControlRow/Schemes/ArrowSteerOFF"));
    click(row + "ControlRow");
    EXPECT_EQ(Prefs::getInt("controll"), 1);
    EXPECT_TRUE(shown(row + "ControlRow/Schemes/ArrowSteerON"));
    // 0 is neither scheme, so the press has nothing to flip: the value stays and so do the arrow
    // icons of the last valid scheme.
    Prefs::setInt("controll", 0);
    click(row + "ControlRow");
    EXPECT_EQ(Prefs::getInt("controll"), 0);
    EXPECT_TRUE(shown(row + "ControlRow/Schemes/ArrowSteerON")) << "an unknown scheme leaves the icons";
}

TEST_F(DrivingHomeTest, TheSettingsShowTheStoredSwitchesWhenTheHomeOpens) {
    const std::string row = "Canvas/SettingMenu/Card/";
    struct Case {
        int music, vehicle, vibration, scheme;
    };
    // Across the cases each switch is seen both on and off, and both schemes appear, so an icon
    // that ignores its key fails in at least one round.
    for (const Case& c : {Case{1, 1, 1, 2}, Case{0, 0, 0, 1}, Case{1, 0, 1, 1}, Case{0, 1, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.music << c.vehicle << c.vibration << c.scheme);
        Prefs::setInt("FirstRun", 3);
        Prefs::setInt("GMusic", c.music);
        Prefs::setInt("VSound", c.vehicle);
        Prefs::setInt("vibration", c.vibration);
        Prefs::setInt("controll", c.scheme);
        open();
        menu->SettingMenu();
        run(0.1f);
        for (auto [on, off, stored] : {std::tuple{"MusicRow/MusicON", "MusicRow/MusicOFF", c.music},
                                       std::tuple{"VehicleRow/vehicleON", "VehicleRow/vehicleOFF", c.vehicle},
                                       std::tuple{"VibrationRow/VibrationON", "VibrationRow/VibrationOFF", c.vibration}}) {
            // Exactly one button of each pair is up: ON for a stored 0, OFF for a stored 1.
            EXPECT_EQ(shown(row + on), stored == 0) << on;
            EXPECT_EQ(shown(row + off), stored == 1) << off;
        }
        const bool wheel = c.scheme == 2;
        EXPECT_EQ(shown(row + "ControlRow/Schemes/wheelSteerON"), wheel);
        EXPECT_EQ(shown(row + "ControlRow/Schemes/wheelSteerOFF"), !wheel);
        EXPECT_EQ(shown(row + "ControlRow/Schemes/ArrowSteerON"), !wheel);
        EXPECT_EQ(shown(row + "ControlRow/Schemes/ArrowSteerOFF"), wheel);
    }
}

TEST_F(DrivingHomeTest, LevelPageShowsLocksStarsTimesAndTheNewestLevel) {
    Prefs::setInt("FirstRun", 3);
    // Three levels are open, Level1 to Level3. The star and time keys count from 0, so
    // LevelStarAR0 belongs to Level1.
    Prefs::setInt("ArrivalLevelNum", 3);
    Prefs::setInt("LevelStarAR0", 3);
    Prefs::setInt("LevelStarAR1", 2);
    Prefs::setFloat("ArrivalMinutes0", 1);
    // The fraction is cut off, not rounded: 7.8 s must read as 07.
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
    // The newest level is the highest open one, here 3. It is told apart by its sprite and by its
    // larger scale, while Level1 keeps scale 1.
    EXPECT_EQ(at(list + "3")->getComponent<pr::ui::Image>()->sprite, rt.findObjectOfType<LevelSelect>()->levelsp.front()) << "the newest level";
    EXPECT_FLOAT_EQ(at(list + "3")->transform().localScale().x, UIButtonsPressed::kScale);
    EXPECT_FLOAT_EQ(at(list + "1")->transform().localScale().x, 1);

    click(list + "5");
    EXPECT_FALSE(shown("Canvas/LevelPage/CoinPrompt")) << "a locked level shows nothing";
    click(list + "2");
    EXPECT_TRUE(shown("Canvas/LevelPage/CoinPrompt"));
    // The button Level2 stores id 1, since ids count from 0 and button names from 1.
    EXPECT_EQ(Prefs::getInt("ArrivalLevelID"), 1);
    click("Canvas/LevelPage/CoinPrompt/Card/Close");
    EXPECT_FALSE(shown("Canvas/LevelPage/CoinPrompt"));
    EXPECT_EQ(rt.scenes().activeSceneName(), "Home");
}

TEST_F(DrivingHomeTest, APressedLevelIsHighlightedOnBothTabsAndTheRangeTabStartsAtItsCurrentLevel) {
    // Sends a real press to the centre of the button through the input state, one frame down and
    // one frame up. click() would call only the handler and not the press that moves the
    // highlight.
    auto press = [&](const std::string& path) {
        const glm::vec2 centre = *pr::ui::EventSystem::scriptTargetResolver()(path);
        input.pointerDown(0, centre);
        run(kStep);
        input.pointerUp(0, centre);
        run(kStep);
    };
    // Collects the numbers of all enlarged buttons, so a highlight left behind on the old level
    // shows up as a second entry.
    auto highlighted = [&](const std::string& list, const char* prefix, int count) {
        std::vector<int> enlarged;
        for (int i = 1; i <= count; ++i)
            if (at(list + prefix + std::to_string(i))->transform().localScale().x > 1) enlarged.push_back(i);
        return enlarged;
    };
    struct Case {
        int currentLevel, rangeShown;
    };
    // A stored current level of 0 highlights the first range, since the buttons count from 1.
    for (const Case& c : {Case{5, 5}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.currentLevel);
        Prefs::setInt("FirstRun", 3);
        Prefs::setInt("ArrivalLevelNum", 4);
        Prefs::setInt("CURRENT_LEVEL", c.currentLevel);
        open();
        menu->HometoSelMenu();
        menu->GarageSeltoLevelMenu();
        run(0.6f);
        const std::string arrival = "Canvas/LevelPage/ArrivalList/", range = "Canvas/LevelPage/RangeList/";
        // Before any press the highlight is on the newest open level, which is 4 here; the press
        // then moves it to 6 even though that level is locked.
        EXPECT_EQ(highlighted(arrival, "Level", 21), std::vector<int>{4});
        press(arrival + "Level6");  // locked: no prompt opens over the page
        EXPECT_EQ(highlighted(arrival, "Level", 21), std::vector<int>{6});

        click("Canvas/LevelPage/Tabs/RangeTab");
        run(0.5f);
        EXPECT_EQ(highlighted(range, "Range", 20), std::vector<int>{c.rangeShown});
        EXPECT_FLOAT_EQ(at(range + "Range" + std::to_string(c.rangeShown))->transform().localScale().x, TraingUIBtnPresed::kScale);
        press(range + "Range7");
        EXPECT_EQ(highlighted(range, "Range", 20), std::vector<int>{7});
        // Leaves time for the change of scene that the tap on the range button has started.
        run(3);
        EXPECT_EQ(rt.scenes().activeSceneName(), "MainMenu") << "the tap opens the shooting home";
    }
}

TEST_F(DrivingHomeTest, AfterFreeRoamingTheGaragesSelectLeadsToMissionsThatStart) {
    Prefs::setInt("Mode", 4);
    open();
    click("Canvas/HomePage/MainButtons/Garage");
    // The Select button itself turns the stored free roaming, 4, into missions, 1. Calling
    // GarageSeltoLevelMenu directly leaves the 4 in place, as the free roaming case of the next
    // test relies on.
    click("Canvas/GaragePage/Actions/Select");
    ASSERT_EQ(page(), "LevelPage");
    EXPECT_EQ(Prefs::getInt("Mode"), 1);
    click("Canvas/LevelPage/ArrivalList/Level1");
    EXPECT_TRUE(shown("Canvas/LevelPage/CoinPrompt"));
    EXPECT_EQ(menu->HomeMode, MenuMode::Arrivial);
}

TEST_F(DrivingHomeTest, TheLevelPageStartsWhatTheStoredModeAndTheLocksAllow) {
    struct Case {
        const char* what;
        int storedMode;
        std::function<void(LevelSelect&)> act;
        const char* scene;
        int mode, levelId;  // afterwards; -1: not stored
    };
    // LoadLevel takes an id from 0. With two levels open, 0 and 1 start and 2 is locked, which
    // stores nothing and stays on the page. With free roaming stored, the city opens without a
    // level id being written. An unknown mode, 7, is treated as missions.
    const std::vector<Case> cases = {
        {"an open level", 1, [](LevelSelect& l) { l.LoadLevel(1); }, "Play2", 1, 1},
        {"a locked level", 1, [](LevelSelect& l) { l.LoadLevel(2); }, "Home", 1, -1},
        {"a mode the page does not know", 7, [](LevelSelect& l) { l.LoadLevel(0); }, "Play2", 1, 0},
        {"free roaming stored", 4, [](LevelSelect& l) { l.LoadLevel(1); }, "Play2", 4, -1},
        {"the prompt's cancel starts the level too", 1, [](LevelSelect& l) { l.ShowPrompt(1); l.CancelPrompt(); }, "Play2", 1, 1},
        {"the Arrival button", 4, [](LevelSelect& l) { l.ModeSelection("Arrival"); }, "Home", 1, -1},
        {"free roaming without the video", 1, [](LevelSelect& l) { l.ModeSelection("FreeMode"); }, "Play2", 4, -1},
        {"Training", 1, [](LevelSelect& l) { l.ModeSelection("Training"); }, "MainMenu", 5, -1},
        {"no such mode", 1, [](LevelSelect& l) { l.ModeSelection("Parking"); }, "Home", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes ArrivalLevelID as well, so that its absence afterwards proves that the case did
        // not store it.
        store.deleteAll();
        Prefs::setInt("myconcent", 1);
        Prefs::setInt("FirstRun", 3);
        Prefs::setInt("ArrivalLevelNum", 2);
        Prefs::setInt("Mode", c.storedMode);
        open();
        menu->HometoSelMenu();
        // Reaches the level page without the garage's Select button, so a stored mode of 4 is
        // still 4 when the case acts.
        menu->GarageSeltoLevelMenu();
        run(0.1f);
        c.act(*rt.findObjectOfType<LevelSelect>());
        // Long enough for a scene change to complete if the action starts one; a case that should
        // stay must still be in the home after it.
        run(4);
        EXPECT_EQ(rt.scenes().activeSceneName(), c.scene);
        EXPECT_EQ(Prefs::getInt("Mode"), c.mode);
        EXPECT_EQ(Prefs::hasKey("ArrivalLevelID") ? Prefs::getInt("ArrivalLevelID") : -1, c.levelId);
        if (std::string(c.scene) == "Home") {
            // Page names exist only in the home scene, so the page is checked only for the cases
            // that stay there.
            EXPECT_EQ(page(), "LevelPage");
        }
    }
}

TEST_F(DrivingHomeTest, RecordedTimesReadAsMinutesAndWholeSeconds) {
    EXPECT_EQ(LevelSelect::recordText(1, 7.8f), "01:07");
    EXPECT_EQ(LevelSelect::recordText(12, 30), "12:30");
    EXPECT_EQ(LevelSelect::recordText(0, 0), "00:00");
    // 9.99 s reads as 09: rounding would show a time one second slower than the whole seconds
    // driven.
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
    // A skipped video may neither unlock the mode nor start it, and the badge has to stay for
    // another try.
    EXPECT_NE(Prefs::getInt("unlockFree"), 2);
    EXPECT_TRUE(shown("Canvas/ModePage/Tiles/FreeRoam/VideoBadge"));

    pr::GameEntry::setAdOutcome(pr::AdOutcome::Complete);
    click("Canvas/ModePage/Tiles/FreeRoam");
    // Covers the video and the change of scene that follows it.
    run(8);
    EXPECT_EQ(Prefs::getInt("unlockFree"), 2);
    EXPECT_EQ(Prefs::getInt("Mode"), 4);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Play2");

    // Back home, the button goes straight to the city without a video.
    pr::GameEntry::setAdOutcome(pr::AdOutcome::Skip);
    // The store is the same, so the unlock from the first part is still there when the home opens
    // again. With the outcome at Skip, reaching the city cannot be owed to a second watched video.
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
    // The menu was found in the home that has just been left, so the rest of the test looks its
    // objects up through the runtime.
    ASSERT_EQ(rt.scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(Prefs::getInt("Mode"), 5);
    rt.findObjectOfType<MainMenuManager>()->BacktoCrimeMode();
    run(3);
    ASSERT_EQ(rt.scenes().activeSceneName(), "Home");
    // The way back does not end on the home page, as a normal launch would, but on the page from
    // which Training was chosen.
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
        // A sound still running from the case before would read as playing, so the source is
        // silenced first.
        source->stop();
        Prefs::setInt("VSound", c.vsound);
        pr::AudioListener::setPause(c.paused);
        sound->PlayLevlComptSound();
        // The interface sounds obey the vehicle switch, VSound, where 1 is off, and a paused
        // listener keeps them from starting at all.
        EXPECT_EQ(source->isPlaying(), c.plays);
        if (c.plays) {
            EXPECT_EQ(source->clip, sound->LevComptSound);
        }
    }
    // The pause is static and would silence the tests that run after this one.
    pr::AudioListener::setPause(false);
}

TEST_F(DrivingHomeTest, DraggingSpinsTheShowcaseAroundThePivot) {
    open();
    auto* tumble = rt.findObjectOfType<CameraTumble>();
    ASSERT_NE(tumble->camParent.get(), nullptr);
    EXPECT_EQ(tumble->camParent->name, "camParent");
    const pr::Vec3 pivot = at("Showroom/Turntable")->transform().position();
    // The showcase turns about camParent, so it has to sit on the turntable; off the centre, the
    // cars would swing round in a circle as they are dragged.
    EXPECT_NEAR(glm::distance(tumble->camParent->transform().position(), pivot), 0, 1e-4);
    // Drags to the right in three separate frames, so the move is seen between a press and a
    // release, and returns the yaw gained in degrees. It is the difference of two readings, which
    // is why the starting yaw does not matter.
    auto dragRight = [&](float pixels) {
        const float before = tumble->camParent->transform().localEulerAngles().y;
        input.pointerDown(0, {400, 300});
        run(kStep);
        input.pointerMove(0, {400 + pixels, 300});
        run(kStep);
        input.pointerUp(0, {400 + pixels, 300});
        run(kStep);
        float turned = tumble->camParent->transform().localEulerAngles().y - before;
        // Angles may wrap at 360: from 350 to 10 the difference is -340, which becomes 20. This
        // holds for turns of less than half a circle, so 100 pixels need a sensitivity below 1.8
        // degrees per pixel.
        if (turned > 180) turned -= 360;
        if (turned < -180) turned += 360;
        return turned;
    };
    EXPECT_NEAR(dragRight(100), 100 * tumble->tumbleSensitivity, 0.01);
    // Switching natural motion off turns the same drag the other way by the same amount.
    tumble->naturalMotion = false;
    EXPECT_NEAR(dragRight(100), -100 * tumble->tumbleSensitivity, 0.01);
}

} // namespace
