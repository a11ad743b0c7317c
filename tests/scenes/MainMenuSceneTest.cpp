/*
 * Drives game scenes frame by frame, invokes button events directly instead of simulating touches,
 * and checks the results through object paths, label text and stored preferences. Each test binds
 * its own in-memory preference store before loading a scene, because the scene's labels and cards
 * are built from it. Frames must run after a load or click before the outcome is checked. The
 * sign-in state and the bound store are global, so every test signs out and unbinds the store at
 * its end.
 */
#include "ads/adMobManager.h"
#include "frontend/BackButtonHelper.h"
#include "frontend/Check_Achievements.h"
#include "frontend/MainMenuManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameEntry.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"

#include <gtest/gtest.h>

using pr::Prefs;
using H = PlayerPrefHelper;

namespace {

// The real shooting home, headless, on progress stored before it opens.
class MainMenuSceneTest : public ::testing::Test {
protected:
    // The store is bound first so that the writes below land in it, and all progress is written
    // before the load. The sign-out gives each test the same starting state.
    void SetUp() override {
        pr::Prefs::use(&store);
        pr::GameServices::signOut();
        Prefs::setInt("myconcent", 1);
        H::setModeUnlocked(1);
        H::setLevelUnLocked(1, 4);
        for (auto [level, stars] : {std::pair{1, 3}, {2, 1}, {3, 2}}) H::setLevelStar(1, level, stars);
        H::setGameMoney(1500);
        rt.scenes().loadBuildList();
        rt.scenes().load("MainMenu");
        run(3);
    }
    void TearDown() override {
        pr::GameServices::signOut();
        Prefs::use(nullptr);
    }
    // Steps are a fixed 1/30 second, so run(20) advances about 0.67 seconds of game time whatever
    // the machine's speed.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) rt.frame(1.0f / 30);
    }
    pr::SceneObject* at(const std::string& path) { return rt.find(path); }
    // The path must exist and carry the component, as neither this helper nor click checks for
    // null.
    std::string text(const std::string& path) { return at(path)->getComponent<pr::ui::Text>()->text; }
    void click(const std::string& path) { at(path)->getComponent<pr::ui::Button>()->onClick.invoke(); }

    // Declared before the runtime, so it is destroyed after it.
    pr::PrefStore store;
    pr::Runtime rt{PRECINCT_CONTENT_DIR};
};

TEST_F(MainMenuSceneTest, OpensOnTheLevelCardsOfTheStoredProgress) {
    EXPECT_EQ(text("Menu/Canvas/CommanaCanvas/TopBar/Header"), "关卡选择");
    EXPECT_EQ(text("Menu/Canvas/CommanaCanvas/TopBar/Coins/Amount"), "1,500");
    // The chip shows the sum of the stored stars: 3 + 1 + 2 = 6.
    EXPECT_EQ(text("Menu/Canvas/LeveSelectionCanvas/SidePanel/StarChip/StarText"), "6");
    const std::string cards = "Menu/Canvas/LeveSelectionCanvas/Mode1/Cards/";
    // Level 4 is unlocked but has no stored stars, hence the final 0.
    const int stars[] = {3, 1, 2, 0};
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        pr::SceneObject* card = at(cards + "Card" + std::to_string(n));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->find("LevelLocked")->activeSelf(), n > 4);
        // Locked cards skip the star check, which also keeps the index within the four expected
        // values.
        if (n > 4) continue;
        int shown = 0;
        for (int s = 0; s < 3; ++s) shown += card->find("BottomPanel/Stars/Star" + std::to_string(s))->activeSelf();
        EXPECT_EQ(shown, stars[n - 1]);
    }
}

TEST_F(MainMenuSceneTest, BackWalksToTheArenaThroughTheSceneAnimations) {
    const std::string back = "Menu/Canvas/CommanaCanvas/TopBar/Back";
    click(back);
    run(20);
    EXPECT_EQ(text("Menu/Canvas/CommanaCanvas/TopBar/Header"), "模式选择");
    EXPECT_TRUE(rt.find("Menu/Canvas/ModeSelectionCanvas") != nullptr) << "slid in by its animation";
    EXPECT_EQ(text("Menu/Canvas/ModeSelectionCanvas/Range/StarBar/Stars"), "6");
    click(back);
    run(25);
    // The second press lands on the weapon canvas, and this state shows that the next press will
    // lead to the main menu.
    EXPECT_EQ(BackButtonHelper::instance()->backState, "MAINMENU_BY_WEPONMENU");
    EXPECT_EQ(rt.find("Menu/Canvas/ModeSelectionCanvas"), nullptr);
    EXPECT_NE(rt.find("Menu/Canvas/WeaponCanvas"), nullptr);
    click(back);
    run(30);
    EXPECT_NE(rt.find("Menu/Canvas/MainMenuCanvas"), nullptr);
    EXPECT_NE(rt.find("Arena"), nullptr);
    // The bar holding the Back button is gone too, so the same path cannot be clicked a fourth
    // time.
    EXPECT_EQ(rt.find("Menu/Canvas/CommanaCanvas"), nullptr);
    EXPECT_EQ(rt.find("Menu/Canvas/WeaponCanvas"), nullptr);
}

TEST_F(MainMenuSceneTest, ALockedCardTakesTheTapAndAnOpenOneAsksForFreeCoins) {
    pr::SceneObject* locked = at("Menu/Canvas/LeveSelectionCanvas/Mode1/Cards/Card9/LevelLocked");
    // The overlay has a button but no persistent call wired to it.
    EXPECT_TRUE(locked->getComponent<pr::ui::Button>()->onClick.persistentCalls.empty());
    click("Menu/Canvas/LeveSelectionCanvas/Mode1/Cards/Card3");
    EXPECT_EQ(Prefs::getInt(H::CURRENT_LEVEL), 3);
    EXPECT_NE(rt.find("Menu/Canvas/ExtraCoinPrompt"), nullptr);
}

TEST_F(MainMenuSceneTest, KeepsOneAchievementsComponentThatSignsIn) {
    ASSERT_NE(Check_Achievements::instance(), nullptr);
    // Two seconds of frames give the sign-in time to finish; SetUp signed out, so the result comes
    // from this run.
    run(60);
    EXPECT_TRUE(pr::GameServices::isAuthenticated());
    EXPECT_EQ(text("Menu/Canvas/CommanaCanvas/TopBar/Profile/Name"), pr::GameServices::systemUserName());
}

// The driving home leads into the range on a fresh store, where the
// consent prompt waits for its first answer.
TEST(HomeSceneTest, FirstRunWalletTrainingAndTheConsentPrompt) {
    pr::PrefStore store;
    pr::Prefs::use(&store);
    {
        // The inner block destroys the runtime while the store is still bound.
        pr::Runtime rt{PRECINCT_CONTENT_DIR};
        rt.scenes().loadBuildList();
        rt.scenes().load("Home");
        auto run = [&](float seconds) {
            // Adds time until the target is reached, so a partial step becomes a whole frame.
            for (float t = 0; t < seconds; t += 1.0f / 30) rt.frame(1.0f / 30);
        };
        run(0.2f);
        // Nothing was written to the store, so 200 is the starting balance.
        EXPECT_EQ(H::getGameMoney(), 200);
        EXPECT_EQ(rt.find("Canvas/HomePage/Profile/Coins/Amount")->getComponent<pr::ui::Text>()->text, "200");
        pr::SceneObject* prompt = rt.find("AdManagers/AdCanvas/ConsentPrompt");
        ASSERT_NE(prompt, nullptr) << "shown until answered";

        rt.find("Canvas/HomePage/MainButtons/Play")->getComponent<pr::ui::Button>()->onClick.invoke();
        run(0.1f);
        rt.find("Canvas/ModePage/Tiles/Training")->getComponent<pr::ui::Button>()->onClick.invoke();
        // Allows time for the change of scene, which the next check relies on.
        run(2.5f);
        EXPECT_EQ(rt.scenes().activeSceneName(), "MainMenu");
        EXPECT_EQ(Prefs::getInt(H::CURRENT_MODE), 1);
        ASSERT_NE(rt.find("AdManagers/AdCanvas/ConsentPrompt"), nullptr) << "the kept-alive prompt stays up";
        rt.find("AdManagers/AdCanvas/ConsentPrompt/Card/Deny")->getComponent<pr::ui::Button>()->onClick.invoke();
        run(0.1f);
        EXPECT_EQ(Prefs::getInt("myconcent"), 2);
        EXPECT_EQ(rt.find("AdManagers/AdCanvas/ConsentPrompt"), nullptr);
        EXPECT_EQ(rt.findObjectsOfType<adMobManager>().size(), 1u) << "the range's own copy removed itself";
    }
    pr::GameServices::signOut();
    pr::Prefs::use(nullptr);
}

} // namespace
