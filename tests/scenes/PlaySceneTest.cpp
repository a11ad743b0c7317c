// The shipped range: its play scene loads the stored level behind the
// loading screen, the level binds its HUD and the gun, and a finished level
// pays through the count-up and, once more, through the double-coins reward.
#include "ads/RewardRouter.h"
#include "level/LevelDebugKeys.h"
#include "level/LevelManager.h"
#include "level/LevelUIManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameEntry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/ShootingMechanism.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Each test gets its own empty store and its own runtime over the shipped content. The services
// around them are static, so SetUp installs this fixture's values there and TearDown puts the
// defaults back.
class PlayScene : public ::testing::Test {
protected:
    // The store goes in first, so whatever reads preferences later finds this test's values and
    // not a player's. The build list must be loaded before a test opens a scene by name; a failed
    // ASSERT here makes gtest skip the test body.
    void SetUp() override {
        pr::Prefs::use(&store);
        pr::GameEntry::setAdOutcome(pr::AdOutcome::Unavailable);
        rt.addSystem(std::make_unique<pr::AudioSystem>(rt, PRECINCT_CONTENT_DIR "/audio", true));
        ASSERT_TRUE(rt.scenes().loadBuildList());
    }
    // Everything reset here outlives the fixture: the reward receiver, the ad outcome, the time
    // scale and the installed store. A test that leaves the game paused or a handler registered
    // would otherwise change the result of the next one.
    void TearDown() override {
        pr::GameEntry::Receiver().clear();
        pr::GameEntry::setAdOutcome(pr::AdOutcome::Complete);
        pr::Time::setTimeScale(1);
        pr::Prefs::use(nullptr);
    }
    // Runs simulated time in fixed steps of 0.02 s, with no real waiting. The quotient is rounded,
    // since a float division that lands just under a whole number would lose a frame if cut: 0.5 s
    // gives 25 frames, 1.1 s gives 55.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s / 0.02f)); ++i) rt.frame(0.02f);
    }
    // Neither the path nor the component is checked, so a renamed object in the scene ends in a
    // null dereference here and not in a readable failure.
    std::string text(pr::SceneObject* root, const char* path) const {
        return root->find(path)->getComponent<pr::ui::Text>()->text;
    }

    // Declared before the runtime and so destroyed after it: members go in reverse order, and
    // objects shut down by the runtime can still reach the store.
    pr::PrefStore store;
    pr::Runtime rt{PRECINCT_CONTENT_DIR};
};

TEST_F(PlayScene, FirstLevelOfTheRangeFromLoadToPayment) {
    store.setInt(PlayerPrefHelper::CURRENT_MODE, 1);
    store.setInt(PlayerPrefHelper::CURRENT_LEVEL, 1);
    rt.scenes().load("Mode1");
    // Half a second falls inside the manager's one-second wait before a load, so the loading
    // screen must still be up. The further second below brings the total to 1.5 s, past that wait.
    seconds(0.5f);
    GameManager* gm = GameManager::_Instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->isLoading) << "the level comes behind the loading screen";
    seconds(1);
    LevelManager* lm = rt.findObjectOfType<LevelManager>();
    ASSERT_NE(lm, nullptr);
    EXPECT_FALSE(gm->isLoading) << "the arriving level closes it";
    // The play scene stays loaded and the level is added beside it, which makes two.
    EXPECT_EQ(rt.scenes().sceneCount(), 2);
    EXPECT_FALSE(rt.find("Camera LevelManager")) << "the stand-by camera steps aside";

    EXPECT_EQ(lm->NoOfBottle, 3);
    EXPECT_EQ(lm->maxBullet, 5);
    EXPECT_TRUE(lm->DetailPanel->activeSelf());
    EXPECT_EQ(text(lm->DetailPanel.get(), "Window/Rows/TimeValue"), "01:00 分钟");
    EXPECT_EQ(text(lm->DetailPanel.get(), "Window/Header"), "详情");
    EXPECT_EQ(lm->LevelNo->text, "01");
    ASSERT_TRUE(lm->_shootingMechanism) << "the gun of the level is bound";
    EXPECT_EQ(lm->currentMagazineSizeText->text, std::to_string(lm->_shootingMechanism->currentMagazineSize));

    // The level opens on its detail panel, and the OK button is what lets play begin. The click
    // goes through the button's own event, so the wiring stored in the scene is tested too.
    lm->DetailOkButton->onClick.invoke();
    seconds(2);
    // Three breaks match the three bottles checked above, so the last one finishes the level.
    for (int i = 0; i < 3; ++i) lm->getComponent<LevelDebugKeys>()->BreakBottle();
    seconds(1.1f);
    LevelUIManager* menus = LevelUIManager::LevelUIManagerIns.get();
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->LevelCompletePanel->activeSelf());
    EXPECT_FALSE(rt.find("ModeCanvas/PlayOverlay")) << "no pause button over the results";
    // A finished level writes three things: its stars, the next level as the current one, and the
    // unlocked frontier of the mode. Level 1 therefore leaves both numbers at 2.
    EXPECT_EQ(PlayerPrefHelper::getLevelStar(1, 1), 3);
    EXPECT_EQ(store.getInt(PlayerPrefHelper::CURRENT_LEVEL), 2);
    EXPECT_EQ(PlayerPrefHelper::getLevelUnlocked(1), 2);
    seconds(3);
    // The store began empty, so the whole balance is this level's pay. It is read after three more
    // seconds, when the count-up has run.
    EXPECT_EQ(PlayerPrefHelper::getGameMoney(), 2800);

    // The double-coins video, as the publishing SDK hands its key back.
    RewardRouter::registerRewards(pr::GameEntry::Receiver());
    // A true result means a registered handler took the key. The reward pays the level's 2800 once
    // more, which gives the 5600 expected below.
    EXPECT_TRUE(pr::GameEntry::Receiver().MsgProcess("DoubleReward"));
    EXPECT_FALSE(menus->rewarded_2x_button->activeSelf());
    seconds(3);
    EXPECT_EQ(PlayerPrefHelper::getGameMoney(), 5600);
}

// Opens all 40 level scenes directly, without the play scene around them, so what is checked is
// the level's own data and bindings.
TEST_F(PlayScene, EveryLevelSceneMatchesItsTable) {
    for (int mode = 1; mode <= 2; ++mode)
        for (int level = 1; level <= 20; ++level) {
            store.setInt(PlayerPrefHelper::CURRENT_MODE, mode);
            store.setInt(PlayerPrefHelper::CURRENT_LEVEL, level);
            rt.scenes().load("Mode" + std::to_string(mode) + "Level" + std::to_string(level));
            // Two frames are enough here, because a direct load does not go through the manager's
            // one-second wait.
            seconds(0.04f);
            LevelManager* lm = rt.findObjectOfType<LevelManager>();
            ASSERT_NE(lm, nullptr) << mode << "/" << level;
            // The level ends by the count in its table, so a scene with fewer tagged bottles than
            // NoOfBottle could not be finished, and one with more would end early.
            EXPECT_EQ(static_cast<int>(rt.findAllWithTag("Bottle").size()), lm->NoOfBottle) << mode << "/" << level;
            // With fewer bullets than bottles, a player who spends one bullet on each bottle could
            // not clear the level.
            EXPECT_GE(lm->maxBullet, lm->NoOfBottle);
            EXPECT_TRUE(lm->RedFilledTimerImage && lm->TimerArm && lm->DetailOkButton && lm->LevelNo);
        }
}

// The second time-up of an attempt has no continue left; a note takes the
// button's place in the panel of both play scenes.
TEST_F(PlayScene, UsedContinueLeavesANoteInItsPlace) {
    for (int mode = 1; mode <= 2; ++mode) {
        store.setInt(PlayerPrefHelper::CURRENT_MODE, mode);
        store.setInt(PlayerPrefHelper::CURRENT_LEVEL, 1);
        rt.scenes().load("Mode" + std::to_string(mode));
        seconds(1.5f);
        LevelManager* lm = rt.findObjectOfType<LevelManager>();
        LevelUIManager* menus = rt.findObjectOfType<LevelUIManager>();
        ASSERT_TRUE(lm && menus) << mode;
        pr::SceneObject* note = menus->TimeOutPanel->find("ContinueUsed");
        ASSERT_NE(note, nullptr) << mode;
        lm->DetailOkButton->onClick.invoke();
        // The first pass expects the continue button and no note, the second the note and no
        // button. Both run on one loaded level, because the used continue is remembered by the
        // attempt.
        for (const bool second : {false, true}) {
            // Ends the time at once instead of playing it out; the two frames that follow let the
            // level notice it and open the panel.
            lm->leftTime = 0;
            seconds(0.04f);
            ASSERT_TRUE(menus->TimeOutPanel->activeSelf()) << mode;
            EXPECT_EQ(menus->TimeOverContinueButton->activeSelf(), !second) << mode;
            EXPECT_EQ(note->activeSelf(), second) << mode;
            // Takes the continue and then reports the advert as shown. Both calls are made by
            // hand, since the fixture sets adverts to unavailable, and they put the attempt back
            // in play for the next pass.
            menus->countinue(2);
            menus->callBackAdShown();
        }
        // The time scale is shared by all scenes, so a value left by a panel would carry over into
        // the next mode's load.
        pr::Time::setTimeScale(1);
    }
}

// The complete panel's row keeps its shown buttons side by side around its
// middle, whichever of next level and next mode the level leaves out.
TEST_F(PlayScene, CompletePanelButtonsStayCentred) {
    // The third number is how many buttons the row should show: four after level 3 and level 20 of
    // mode 1, three after level 20 of mode 2.
    struct Case { int mode, level; int buttons; };
    for (const Case c : {Case{1, 3, 4}, Case{1, 20, 4}, Case{2, 20, 3}}) {
        store.setInt(PlayerPrefHelper::CURRENT_MODE, c.mode);
        store.setInt(PlayerPrefHelper::CURRENT_LEVEL, c.level);
        rt.scenes().load("Mode" + std::to_string(c.mode));
        seconds(1.5f);
        LevelUIManager* menus = rt.findObjectOfType<LevelUIManager>();
        ASSERT_NE(menus, nullptr);
        // Calls the panel directly with fixed results, so the row can be examined without playing
        // the level. The stored mode and level above decide which buttons appear.
        menus->LevelComplete(10, 10, 5, 1400, 3);
        std::vector<float> xs;
        // Walks the siblings of the next-level button in child order and keeps the active ones.
        // The gap check below needs that order to run from left to right.
        for (const auto& button : menus->LevelCompletNextButton->parent()->children())
            if (button->activeSelf()) xs.push_back(button->getComponent<pr::ui::RectTransform>()->anchoredPosition.x);
        // Has to stop the test on a mismatch, because front and back below are undefined on an
        // empty list.
        ASSERT_EQ(static_cast<int>(xs.size()), c.buttons) << c.mode << "/" << c.level;
        // A centred row has outer positions that cancel out. With a spacing of 260, four buttons
        // sit at -390, -130, 130 and 390, and three at -260, 0 and 260.
        EXPECT_NEAR(xs.front() + xs.back(), 0, 0.01f) << c.mode << "/" << c.level;
        for (std::size_t i = 1; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i] - xs[i - 1], 260, 0.01f) << c.mode << "/" << c.level;
        pr::Time::setTimeScale(1);
    }
}

// The level selection's hint and the congratulation panel of both play
// scenes promise the bar at the count of stars the panel waits for.
TEST_F(PlayScene, BarHintAndCongratulationNameTheSameStars) {
    // Collects the wording of each text that contains the given part. Inactive objects are
    // included, since the congratulation panel is closed when its scene opens.
    auto textsWith = [&](const std::string& part) {
        std::vector<std::string> found;
        for (pr::ui::Text* t : rt.findObjectsOfType<pr::ui::Text>(true))
            if (t->text.find(part) != std::string::npos) found.push_back(t->text);
        return found;
    };
    // Lives outside the loop so that the main menu's hint can be compared with it afterwards; the
    // value used there is the one from Mode2.
    std::string stars;
    for (const char* scene : {"Mode1", "Mode2"}) {
        rt.scenes().load(scene);
        seconds(0.04f);
        LevelUIManager* menus = rt.findObjectOfType<LevelUIManager>();
        ASSERT_NE(menus, nullptr);
        // The panel waits for more than minStar stars, so the number in the text is one higher: a
        // minStar of 19 would have to read as 20.
        stars = std::to_string(menus->minStar + 1) + " 颗星";
        const auto panel = textsWith("酒吧模式已经为你开放");
        ASSERT_EQ(panel.size(), 1u) << scene;
        EXPECT_NE(panel[0].find(stars), std::string::npos) << scene << ": " << panel[0];
    }
    rt.scenes().load("MainMenu");
    seconds(0.04f);
    const auto hint = textsWith("解锁酒吧模式");
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_NE(hint[0].find(stars), std::string::npos) << hint[0];
}

} // namespace
