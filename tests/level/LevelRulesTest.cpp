/*
 * Plays levels through the LevelPlay fixture, frame by frame, and checks the rules: briefing and
 * HUD texts, star rating, stored progress, the endings and their continues. The usual path is
 * play(mode, level), pressOk() to close the briefing and start the countdown, then bullets,
 * bottles or a person hit to steer the outcome, and seconds() to let delayed results arrive.
 * Results are read from the UI panels and the stored preferences. The store outlives one attempt,
 * so tests that play in a loop clear it before each case.
 */
#include "LevelPlay.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

TEST(LevelTexts, BriefingTimeAndLevelNumber) {
    EXPECT_EQ(LevelManager::briefingTime(90), "01:30 分钟");
    EXPECT_EQ(LevelManager::briefingTime(60), "01:00 分钟");
    EXPECT_EQ(LevelManager::briefingTime(45), "00:45 分钟");
    EXPECT_EQ(LevelManager::briefingTime(65), "01:05 分钟");
    EXPECT_EQ(LevelManager::twoDigits(7), "07");
    EXPECT_EQ(LevelManager::twoDigits(12), "12");
}

TEST(LevelTexts, CoinsForAResult) {
    // Level comes first here and in cashEarned, the reverse of play(mode, level). A result without
    // stars still pays: level 3 of mode 1 gives 520.
    struct Case { int level, mode, stars, coins; };
    for (const Case c : {Case{1, 1, 3, 1400}, Case{5, 1, 3, 2240}, Case{11, 2, 2, 3000}, Case{20, 2, 1, 1920},
                         Case{10, 1, 2, 2350}, Case{3, 1, 0, 520}})
        EXPECT_EQ(LevelManager::cashEarned(c.level, c.mode, c.stars), c.coins) << c.level << "/" << c.mode << "/" << c.stars;
}

TEST_F(LevelPlay, CreatedLevelShowsItsBriefingAndHud) {
    LevelManager* lm = play(1, 5);
    ASSERT_NE(lm, nullptr);
    EXPECT_TRUE(shown(lm->DetailPanel));
    // Rows alternates labels and values: child 0 is a label, children 1, 3 and 5 hold targets,
    // bullets and time. 100 s reads 01:40.
    pr::SceneObject* rows = lm->DetailPanel->find("Window/Rows");
    EXPECT_EQ(rows->child(1)->getComponent<pr::ui::Text>()->text, "10");
    EXPECT_EQ(rows->child(3)->getComponent<pr::ui::Text>()->text, "12");
    EXPECT_EQ(rows->child(5)->getComponent<pr::ui::Text>()->text, "01:40 分钟");
    EXPECT_EQ(rows->child(0)->getComponent<pr::ui::Text>()->text, "瓶子");
    EXPECT_EQ(lm->LevelNo->text, "05");
    EXPECT_EQ(lm->levelStars, 1);
    EXPECT_TRUE(rt.find("Hud")) << "the play scene's HUD holder is switched on";

    // The countdown waits for OK.
    seconds(1);
    EXPECT_FLOAT_EQ(lm->leftTime, 100);
    pressOk();
    EXPECT_FALSE(shown(lm->DetailPanel));
    seconds(20);
    EXPECT_NEAR(lm->leftTime, 80, 0.05);
    // The fill shows the share of time used, not left: 20 of 100 s gives 0.2.
    EXPECT_NEAR(lm->RedFilledTimerImage->fillAmount, 0.2, 0.001);
    EXPECT_NEAR(lm->TimerArm->transform().localEulerAngles().z, 18, 0.1);
    EXPECT_EQ(lm->timeText->text, "80");
    EXPECT_EQ(lm->bottleText->text, "10");
}

// Ten targets, twelve bullets: three stars for no spare bullet before 80 %
// of the countdown, one lost for each condition missed.
TEST_F(LevelPlay, TestKeysAnswerOnlyWithTheDebugFlag) {
    pr::InputState input;
    // Input keeps pointing at this local object, so the test must hand back nullptr before it
    // returns.
    pr::Input::use(&input);
    LevelManager* lm = play(1, 1);
    pressOk();
    const int bullets = lm->leftBullets;
    auto frame = [&] {
        input.beginFrame(kFrame);
        rt.frame(kFrame);
    };
    // Press and release each get a frame of their own, so the second call is a fresh key press and
    // not a key still held.
    auto pressF6 = [&] {
        input.keyDown(pr::Key::F6);
        frame();
        input.keyUp(pr::Key::F6);
        frame();
    };
    pressF6();
    EXPECT_EQ(lm->leftBullets, bullets) << "off in a normal run";
    pr::DeviceServices::setDebugKeys(true);
    pressF6();
    pr::DeviceServices::setDebugKeys(false);
    EXPECT_EQ(lm->leftBullets, bullets - 1);
    pr::Input::use(nullptr);
}

TEST_F(LevelPlay, StarsFromBulletsAndTime) {
    struct Case { int shots; float breakAt; int stars; };
    for (const Case c : {Case{10, 10, 3}, Case{11, 10, 2}, Case{11, 85, 1}, Case{10, 85, 2}}) {
        // A stored rating is replaced only by a better one, so without this the later cases would
        // read the first case's 3 stars.
        store.deleteAll();
        play(1, 1);
        pressOk();
        seconds(c.breakAt);
        // Shots beyond the ten targets are misses. With 12 bullets, 11 shots leave one spare and
        // cost a star; breaking at 85 s of 100 costs another.
        spendBullets(c.shots - 10);
        breakBottles(10);
        seconds(1.1f);
        EXPECT_EQ(PlayerPrefHelper::getLevelStar(1, 1), c.stars) << c.shots << " shots at " << c.breakAt << " s";
    }
}

TEST_F(LevelPlay, StarLostOnceAcrossATimeContinue) {
    LevelManager* lm = play(1, 1);
    pressOk();
    seconds(100.1f);
    ASSERT_TRUE(shown(menus()->TimeOutPanel));
    // Type 2 is the time continue, and the grant itself comes with the ad callback. Ten seconds
    // left of 100 puts the countdown back at 90 %, so the 80 % mark is passed on both sides of the
    // continue; taking the star twice would leave 1.
    menus()->countinue(2);
    menus()->callBackAdShown();
    EXPECT_FLOAT_EQ(lm->leftTime, 10);
    seconds(1);  // back at 91 %: past the mark again
    breakBottles(10);
    seconds(1.1f);
    EXPECT_EQ(PlayerPrefHelper::getLevelStar(1, 1), 2);
}

TEST_F(LevelPlay, CompletionStoresABetterRatingAndOpensTheNextLevel) {
    PlayerPrefHelper::setLevelStar(1, 2, 1);
    PlayerPrefHelper::setLevelUnLocked(1, 2);
    play(1, 2);
    pressOk();
    breakBottles(10);
    seconds(0.9f);
    EXPECT_EQ(PlayerPrefHelper::getLevelStar(1, 2), 1) << "the result waits a second";
    seconds(0.2f);
    EXPECT_EQ(PlayerPrefHelper::getLevelStar(1, 2), 3);
    EXPECT_EQ(pr::Prefs::getInt(PlayerPrefHelper::CURRENT_LEVEL), 3);
    EXPECT_EQ(PlayerPrefHelper::getLevelUnlocked(1), 3);
    EXPECT_EQ(rt.scenes().sceneCount(), 1) << "the level scene is unloaded";

    // A worse replay keeps the rating.
    pr::Prefs::setInt(PlayerPrefHelper::CURRENT_LEVEL, 2);
    menus()->Next();
    frames(2);
    // Using up both spare bullets costs a star, so this run is worth 2 and the stored 3 has to
    // survive it.
    spendBullets(2);
    pressOk();
    breakBottles(10);
    seconds(1.1f);
    EXPECT_EQ(PlayerPrefHelper::getLevelStar(1, 2), 3);
}

TEST_F(LevelPlay, LastLevelOfAModeAdvancesNothing) {
    // Mode 1 hands over to mode 2; mode 2 keeps its current level.
    struct Case { int mode; int levelAfter; int modeAfter; bool nextMode; };
    for (const Case c : {Case{1, 1, 2, true}, Case{2, 20, 2, false}}) {
        store.deleteAll();
        // Level 20 is already open, so an unchanged 20 afterwards shows that finishing it does not
        // unlock a level 21.
        PlayerPrefHelper::setLevelUnLocked(c.mode, 20);
        play(c.mode, 20);
        pressOk();
        breakBottles(10);
        seconds(1.1f);
        LevelUIManager* m = menus();
        EXPECT_EQ(PlayerPrefHelper::getLevelStar(c.mode, 20), 3);
        EXPECT_EQ(PlayerPrefHelper::getLevelUnlocked(c.mode), 20) << "mode " << c.mode;
        EXPECT_EQ(pr::Prefs::getInt(PlayerPrefHelper::CURRENT_LEVEL), c.levelAfter) << "mode " << c.mode;
        EXPECT_EQ(pr::Prefs::getInt(PlayerPrefHelper::CURRENT_MODE), c.modeAfter) << "mode " << c.mode;
        EXPECT_EQ(m->LevelCompleteText->text, "训练完成");
        EXPECT_FALSE(shown(m->LevelCompletNextButton));
        EXPECT_EQ(shown(m->LevelCompleteNext_newMode), c.nextMode);
        // The range's last level opens the bar the next-mode button leads to.
        EXPECT_EQ(PlayerPrefHelper::getModeUnlocked(2), c.mode == 1) << "mode " << c.mode;
    }
}

TEST_F(LevelPlay, LastTargetWithTheLastBulletCompletes) {
    play(1, 1);
    pressOk();
    // Two misses out of twelve bullets leave exactly ten for the ten bottles.
    spendBullets(2);
    breakBottles(10);
    // Longer than both the one-second wait for the result and the two-second wait for the
    // bullets-out panel, so a wrongly shown panel would be up by now.
    seconds(3);
    LevelUIManager* m = menus();
    EXPECT_TRUE(shown(m->LevelCompletePanel));
    EXPECT_FALSE(shown(m->bulletOverPanel));
    EXPECT_FLOAT_EQ(pr::Time::timeScale(), 1);
}

// Each ending shows its panel after its delay with the game stopped; its
// continue is offered once per attempt.
TEST_F(LevelPlay, EndingsAndTheirContinues) {
    // One row per ending. The panel and button are pointers to members, so the same loop body can
    // read them from the LevelUIManager of the current play.
    struct Ending {
        const char* name;
        void (*trigger)(LevelPlay&);
        float delay;
        int continueType;
        pr::Ref<pr::SceneObject> LevelUIManager::*panel;
        pr::Ref<pr::SceneObject> LevelUIManager::*continueButton;
    };
    const Ending endings[] = {
        {"time up", [](LevelPlay& t) { t.levelManager()->leftTime = 0; }, 0, 2, &LevelUIManager::TimeOutPanel,
         &LevelUIManager::TimeOverContinueButton},
        {"bullets out", [](LevelPlay& t) { t.spendBullets(t.levelManager()->leftBullets); }, 2, 1,
         &LevelUIManager::bulletOverPanel, &LevelUIManager::bulletOverContinueButton},
        {"person hit", [](LevelPlay& t) { t.keys()->HitPerson(); }, 1, 3, &LevelUIManager::HumanKilledPanel,
         &LevelUIManager::HumanKilledContinueButton},
    };
    for (const Ending& e : endings) {
        store.deleteAll();
        LevelManager* lm = play(1, 1);
        LevelUIManager* m = menus();
        pressOk();
        seconds(1);
        for (int attempt = 0; attempt < 2; ++attempt) {
            e.trigger(*this);
            if (e.delay > 0) {
                seconds(e.delay - 0.1f);
                EXPECT_FALSE(shown(m->*e.panel)) << e.name << " too early";
            }
            // The wait above stopped 0.1 s short of the delay, and these frames carry it over.
            // Without a delay the panel must be up after a single frame.
            frames(e.delay > 0 ? 6 : 1);
            ASSERT_TRUE(shown(m->*e.panel)) << e.name << ", attempt " << attempt;
            EXPECT_FLOAT_EQ(pr::Time::timeScale(), 0) << e.name;
            EXPECT_TRUE(shown(m->camera));
            EXPECT_EQ(shown(m->*e.continueButton), attempt == 0) << e.name << ", attempt " << attempt;
            // The second ending offers no continue, so its panel stays open and Retry below starts
            // from there.
            if (attempt == 1) break;
            m->countinue(e.continueType);
            m->callBackAdShown();
            EXPECT_FALSE(shown(m->*e.panel)) << e.name;
            EXPECT_FLOAT_EQ(pr::Time::timeScale(), 1);
        }
        switch (e.continueType) {
        case 1: EXPECT_EQ(lm->leftBullets, 0) << "three granted, three spent"; break;
        case 2: EXPECT_TRUE(lm->isTimeOverContinue); break;
        case 3: EXPECT_FALSE(lm->peopleForRevive->activeSelf()) << "hit again after the revive"; break;
        }
        // Retry starts the attempt afresh, with every continue on offer again.
        const pr::Ref<LevelManager> old = lm;
        // Retry replaces the level, so lm must not be used after this. The Ref can still be asked
        // whether its object is gone, and new state is read through levelManager().
        m->ReTry();
        frames(2);
        EXPECT_TRUE(old.destroyed());
        EXPECT_EQ(levelManager()->leftBullets, 12);
        EXPECT_FALSE(levelManager()->isBulletContinue || levelManager()->isTimeOverContinue ||
                     levelManager()->isHumanKilledContinue);
        EXPECT_FALSE(shown(m->*e.panel));
        EXPECT_FLOAT_EQ(pr::Time::timeScale(), 1);
        // Two scenes as in a first play, not three: the old level scene was unloaded.
        EXPECT_EQ(rt.scenes().sceneCount(), 2);
    }
}

TEST_F(LevelPlay, BulletContinueReplacesTheBulletsLeft) {
    LevelManager* lm = play(1, 1);
    pressOk();
    spendBullets(14);  // the gun can overdraw: the magazine gates firing, not the stock
    seconds(2.1f);
    menus()->OnClickAddBullet();
    menus()->callBackAdShown();
    // The grant sets the stock and does not add to it: 14 shots from 12 bullets leave -2, and
    // adding 3 would give 1.
    EXPECT_EQ(lm->leftBullets, 3);
    EXPECT_FALSE(lm->isBulletOver);
}

TEST_F(LevelPlay, PersonContinueBringsThePersonBack) {
    LevelManager* lm = play(1, 1);
    pressOk();
    keys()->HitPerson();
    // The hit person is switched off but kept here, which is what lets the continue switch the
    // same object on again.
    ASSERT_TRUE(lm->peopleForRevive);
    EXPECT_FALSE(lm->peopleForRevive->activeSelf());
    seconds(1.1f);
    menus()->countinue(3);
    menus()->callBackAdShown();
    EXPECT_TRUE(lm->peopleForRevive->activeSelf());
    EXPECT_TRUE(lm->isHumanKilledContinue);
}

} // namespace
