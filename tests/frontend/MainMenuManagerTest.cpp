/*
 * Drives the home screen by calling its button handlers and checks which panels, titles,
 * preferences and scenes result. BackButtonHelper holds a state string that names the next return
 * step, and the home screen subscribes to its signals, so the hub is created before the home
 * screen. Some steps finish only after a delay, which the tests cover by running frames and
 * looking just before and just after the change. Tests that depend on stored progress or on the
 * static flag set it before open, because the home screen reads them as it starts.
 */
#include "FrontendFixture.h"

#include "frontend/BackButtonHelper.h"
#include "frontend/MainMenuManager.h"
#include "shell/PlayerPrefHelper.h"

using pr::Prefs;
using H = PlayerPrefHelper;

namespace {

// The home screen with a plain object for every panel it switches.
class MainMenuManagerTest : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        hub = rt.createObject("BackButton")->addComponent<BackButtonHelper>();
    }

    // Creates the home screen as its scene would and runs its first frame.
    void open() {
        home = rt.createObject("MainMenuManager")->addComponent<MainMenuManager>();
        home->HeaderText = text("Header");
        // The panel fields are filled after the component is added but before the first frame,
        // which is when the home screen starts to use them.
        for (auto [field, name] : panels()) home->*field = make(name);
        home->ArenaObject->setActive(true);
        home->CommanaCanvas->setActive(false);
        home->LeveSelectionCanvas->setActive(false);
        home->extraCoinPrompt->setActive(false);
        home->SoundImage = image("SoundImage");
        home->SoundSpriteOn = "icon:f028";
        home->SoundSpriteOff = "icon:f026";
        home->MusicImage = image("MusicImage");
        home->VibrationImage = image("VibrationImage");
        rt.frame(0.05f);
    }

    using Panel = pr::Ref<pr::SceneObject> MainMenuManager::*;
    // Pairs a panel field with the name of the object made for it. The on helper follows the
    // reference without a null check, so a panel that a test asks about needs an entry here.
    static std::vector<std::pair<Panel, const char*>> panels() {
        return {{&MainMenuManager::CommanaCanvas, "Frame"},          {&MainMenuManager::SoundAduio, "Sound"},
                {&MainMenuManager::MusicAudio, "Music"},             {&MainMenuManager::MainMenuCanvas, "MainMenuCanvas"},
                {&MainMenuManager::ArenaObject, "Arena"},            {&MainMenuManager::MainMenuPlayUI, "PlayUI"},
                {&MainMenuManager::MainMenuExitPrompt, "ExitPrompt"}, {&MainMenuManager::MainMenuInfoPrompt, "InfoPrompt"},
                {&MainMenuManager::MainMenuSetting, "Settings"},      {&MainMenuManager::ModeSelectionCanvas, "Modes"},
                {&MainMenuManager::LeveSelectionCanvas, "Levels"},    {&MainMenuManager::WeaponCanvas, "Weapons"},
                {&MainMenuManager::SkinCanvas, "Skins"},             {&MainMenuManager::extraCoinPrompt, "ExtraCoins"}};
    }

    std::string title() const { return home->HeaderText->text; }
    bool on(Panel p) const { return (home->*p)->activeSelf(); }
    void back() { home->Back(); }

    BackButtonHelper* hub = nullptr;
    MainMenuManager* home = nullptr;
};

TEST_F(MainMenuManagerTest, BackChainFromTheLevelSelectionToTheArena) {
    Prefs::setInt(H::CURRENT_MODE, 2);  // left from a mode-2 level
    // Mode 2 has to be unlocked, as a player coming from one of its levels would have it. The home
    // screen still opens on the level selection with the current mode set back to 1.
    H::setModeUnlocked(2);
    open();
    EXPECT_EQ(Prefs::getInt(H::CURRENT_MODE), 1);
    EXPECT_EQ(hub->backState, "MODEMENU");
    EXPECT_EQ(title(), "关卡选择");
    EXPECT_TRUE(on(&MainMenuManager::LeveSelectionCanvas));
    EXPECT_TRUE(on(&MainMenuManager::CommanaCanvas));
    EXPECT_FALSE(on(&MainMenuManager::ArenaObject));

    back();
    EXPECT_EQ(title(), "模式选择");
    EXPECT_EQ(hub->backState, "WEPONMENU");
    EXPECT_FALSE(on(&MainMenuManager::LeveSelectionCanvas));

    back();
    EXPECT_EQ(title(), "武器商店");
    EXPECT_EQ(hub->backState, "WEPONMENU") << "the weapon-shop state arrives 0.6 s later";
    // Counting from the first return, the second Back comes at 0.3 s. At 0.55 s the state is still
    // the old one, and at 0.65 s the first return's 0.6 s wait has passed and changed it. The
    // second return's own wait ends at 0.9 s, within the last 0.4 s run.
    runSeconds(0.3f);
    back();  // inside the wait: the weapon-shop return again, not the arena
    EXPECT_EQ(title(), "武器商店");
    runSeconds(0.25f);
    EXPECT_EQ(hub->backState, "WEPONMENU");
    runSeconds(0.1f);
    EXPECT_EQ(hub->backState, "MAINMENU_BY_WEPONMENU");
    EXPECT_TRUE(on(&MainMenuManager::CommanaCanvas));
    runSeconds(0.4f);  // the second return ends too

    back();
    // The arena is still off after 0.6 s and on after 0.75 s, so the switch falls between those
    // two checks.
    runSeconds(0.6f);
    EXPECT_FALSE(on(&MainMenuManager::ArenaObject)) << "the camera turns back first";
    runSeconds(0.15f);
    EXPECT_TRUE(on(&MainMenuManager::ArenaObject));
    EXPECT_TRUE(on(&MainMenuManager::MainMenuCanvas));
    EXPECT_FALSE(on(&MainMenuManager::CommanaCanvas));
    EXPECT_FALSE(on(&MainMenuManager::ModeSelectionCanvas));
    EXPECT_EQ(hub->backState, "MAINMENU_BY_WEPONMENU") << "a further Back repeats the last return";
}

// Back depends on where the player came from: the store returns to the main menu and hides the
// shared frame, while the skin screen returns to the weapon shop.
TEST_F(MainMenuManagerTest, StoreAndSkinScreensReturnOneStep) {
    open();
    home->StoreOn();
    EXPECT_EQ(title(), "STORE");
    EXPECT_TRUE(on(&MainMenuManager::ArenaObject));
    EXPECT_TRUE(on(&MainMenuManager::CommanaCanvas));
    back();
    EXPECT_TRUE(on(&MainMenuManager::MainMenuCanvas));
    EXPECT_FALSE(on(&MainMenuManager::CommanaCanvas));

    home->OpenSkinShope();
    EXPECT_EQ(title(), "枪械定制");
    EXPECT_TRUE(on(&MainMenuManager::SkinCanvas));
    EXPECT_FALSE(on(&MainMenuManager::WeaponCanvas));
    back();
    EXPECT_EQ(title(), "武器商店");
}

TEST_F(MainMenuManagerTest, ALockedModeChangesNothingOnScreen) {
    open();
    home->OpenModeSelection();
    // The fresh store has not unlocked mode 2. The request is still remembered in _mode, but
    // title, back state, panels and the stored current mode keep their values.
    home->OpneLevelSelection(2);
    EXPECT_EQ(home->_mode, 2);
    EXPECT_EQ(title(), "模式选择");
    EXPECT_EQ(hub->backState, "WEPONMENU");
    EXPECT_FALSE(on(&MainMenuManager::LeveSelectionCanvas));
    EXPECT_EQ(Prefs::getInt(H::CURRENT_MODE), 1);
}

TEST_F(MainMenuManagerTest, SwitchesTurnOffFirstWhenTheirKeyIsMissing) {
    open();
    home->SoundOnOff();
    // The default of -1 tells a stored 0 from a key that is still missing. A missing switch counts
    // as on, so the first press writes 0 and the second writes 1.
    EXPECT_EQ(Prefs::getInt(H::IS_SOUND_ON, -1), 0);
    EXPECT_FALSE(on(&MainMenuManager::SoundAduio));
    EXPECT_EQ(home->SoundImage->sprite, "icon:f026");
    home->SoundOnOff();
    EXPECT_EQ(Prefs::getInt(H::IS_SOUND_ON, -1), 1);
    EXPECT_TRUE(on(&MainMenuManager::SoundAduio));
    EXPECT_EQ(home->SoundImage->sprite, "icon:f028");

    // Here the key exists with the value 0, so the first press turns the music on instead of off.
    Prefs::setInt(H::IS_MUSIC_ON, 0);
    home->MusicOnOff();
    EXPECT_EQ(Prefs::getInt(H::IS_MUSIC_ON), 1);
    EXPECT_TRUE(on(&MainMenuManager::MusicAudio));
    home->VibrationOnOff();
    EXPECT_EQ(Prefs::getInt(H::IS_VIBRATION_ON, -1), 0);
}

TEST_F(MainMenuManagerTest, MusicSwitchedOffStaysOffWhenTheHomeOpens) {
    Prefs::setInt(H::IS_MUSIC_ON, 0);
    open();
    EXPECT_FALSE(on(&MainMenuManager::MusicAudio));
    EXPECT_TRUE(on(&MainMenuManager::SoundAduio)) << "a missing switch is on";
}

TEST_F(MainMenuManagerTest, PromptsHideTheMenuButtons) {
    open();
    // Runs one prompt through showing and hiding. The play buttons must be off exactly while the
    // prompt is up, and the trace names the prompt that failed.
    auto check = [&](const char* what, auto show, Panel panel) {
        SCOPED_TRACE(what);
        show(true);
        EXPECT_TRUE(on(panel));
        EXPECT_FALSE(on(&MainMenuManager::MainMenuPlayUI));
        show(false);
        EXPECT_FALSE(on(panel));
        EXPECT_TRUE(on(&MainMenuManager::MainMenuPlayUI));
    };
    check("settings", [&](bool v) { home->SettingOn(v); }, &MainMenuManager::MainMenuSetting);
    check("info", [&](bool v) { home->InfoOn(v); }, &MainMenuManager::MainMenuInfoPrompt);
    check("exit", [&](bool v) { home->ExitOn(v); }, &MainMenuManager::MainMenuExitPrompt);
}

TEST_F(MainMenuManagerTest, FreeCoinsPromptBeforeALevel) {
    open();
    // Choosing a level loads nothing yet; it opens the coin prompt and the answer decides.
    // Declining loads the scene and stores level 7 as the current one, while accepting leaves the
    // player in the Start scene.
    home->Level(7);
    EXPECT_TRUE(on(&MainMenuManager::extraCoinPrompt));
    home->extraCoin(true);
    EXPECT_FALSE(on(&MainMenuManager::extraCoinPrompt));
    runSeconds(0.2f);
    EXPECT_EQ(activeScene(), "Start") << "accepting only closes the prompt; the video button asks";

    home->Level(7);
    home->extraCoin(false);
    runSeconds(0.2f);
    EXPECT_EQ(activeScene(), "Mode1");
    EXPECT_EQ(Prefs::getInt(H::CURRENT_LEVEL), 7);
}

// The reward router answers a watched "GetCoinFree" video with this step.
TEST_F(MainMenuManagerTest, TheFreeCoinRewardPaysFiveHundredBeforeTheLevelLoads) {
    open();
    H::setGameMoney(200);
    home->Level(3);
    home->extraCoin(true);
    home->ShowExtraAdCallBack();
    // The value -1 means that the level has not loaded yet. The wallet is read in the first frame
    // that shows Mode1, so a reward paid later would be missed and read as 200 instead of 200 +
    // 500 = 700. The loop gives up after 60 frames, or 3 s.
    int walletWhenLoaded = -1;
    for (int i = 0; i < 60 && walletWhenLoaded < 0; ++i) {
        rt.frame(0.05f);
        if (activeScene() == "Mode1") walletWhenLoaded = H::getGameMoney();
    }
    EXPECT_EQ(walletWhenLoaded, 700);
}

TEST_F(MainMenuManagerTest, ASkippedVideoGrantsAndLoadsNothing) {
    open();
    // The fixture sets the outcome to Complete, so the skip is chosen before the video is asked
    // for. The 2 s run below outlasts the fixture's 1 s video.
    pr::GameEntry::setAdOutcome(pr::AdOutcome::Skip);
    home->Level(3);
    home->OnClickGetCoinFree();
    runSeconds(2.0f);
    EXPECT_EQ(H::getGameMoney(), 0);
    EXPECT_EQ(activeScene(), "Start");
}

TEST_F(MainMenuManagerTest, BackToTheDrivingGameSetsItsFlag) {
    // The flag is static, so it is set before open to show that starting the home screen clears
    // it, and cleared again at the end so that later tests do not inherit it.
    MainMenuManager::isFromTraingGamePlay = true;
    open();
    EXPECT_FALSE(MainMenuManager::isFromTraingGamePlay) << "cleared when the home starts";
    home->BacktoCrimeMode();
    EXPECT_TRUE(MainMenuManager::isFromTraingGamePlay);
    runSeconds(0.2f);
    EXPECT_EQ(activeScene(), "Home");
    MainMenuManager::isFromTraingGamePlay = false;
}

TEST_F(MainMenuManagerTest, TheHubForgetsADestroyedHomeScreen) {
    open();
    EXPECT_EQ(hub->openModeMenu.count(), 1);
    pr::destroy(&home->object());
    // The frame after destroy lets the removal take effect before the subscriptions are counted. A
    // subscription left behind would make the hub call into a dead object.
    rt.frame(0.05f);
    for (pr::Signal* e : {&hub->openWeaponsMenu, &hub->openMainMenuByWeaponMenu, &hub->openMainMenuByStore, &hub->openSkinMenu,
                     &hub->openModeMenu, &hub->openLevelMenu})
        EXPECT_EQ(e->count(), 0);
    EXPECT_EQ(MainMenuManager::instance(), nullptr);
    hub->BackButtonPressd();  // nothing left to call
}

TEST_F(MainMenuManagerTest, OnlyTheFirstHubLivesAndUnknownStatesDoNothing) {
    auto* second = rt.createObject("BackButton2")->addComponent<BackButtonHelper>();
    EXPECT_EQ(BackButtonHelper::instance(), hub);
    int calls = 0;
    hub->openShopeMenu.subscribe([&] { ++calls; });
    // States are matched as whole strings, so SHOP is not taken for SHOPEMENU. The counter runs on
    // across the loop, and its final value of 1 shows that the three states before raised nothing.
    for (const char* state : {"", "SHOP", "LEVELMENU"}) {
        hub->backState = state;
        hub->BackButtonPressd();
    }
    hub->backState = "SHOPEMENU";
    hub->BackButtonPressd();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second->openShopeMenu.count(), 0);
}

} // namespace
