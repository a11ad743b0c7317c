#include "LevelPlay.h"

#include "frontend/Check_Achievements.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <limits>

namespace {

class LevelResults : public LevelPlay {
protected:
    // Finishes the stored level with three stars.
    LevelUIManager* completeLevel(int mode, int level) {
        play(mode, level);
        pressOk();
        breakBottles(10);
        seconds(1.02f);
        return menus();
    }
    std::string coinText() const {
        return menus()->LevelCompletePanel->find("Figures/Coins")->getComponent<pr::ui::Text>()->text;
    }
    int starsShown() const {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += menus()->LevelCompletePanel->find("Stars")->child(i)->activeSelf();
        return n;
    }
};

TEST(LevelResultTexts, TimeUsed) {
    EXPECT_EQ(LevelUIManager::usedTimeText(75.6f), "1 分 15 秒");
    EXPECT_EQ(LevelUIManager::usedTimeText(59.99f), "0 分 59 秒");
    EXPECT_EQ(LevelUIManager::usedTimeText(120), "2 分 0 秒");
}

// Level 5 of mode 1 with three stars earns 2240: shown doubled, credited
// when the count-up ends, and paid once more by the double-coins video.
TEST_F(LevelResults, CountUpCreditsTwiceTheCoinsAndTheVideoPaysThemAgain) {
    LevelUIManager* m = completeLevel(1, 5);
    EXPECT_TRUE(shown(m->LevelCompletePanel));
    EXPECT_TRUE(shown(m->rewarded_2x_button));
    EXPECT_EQ(m->cashEarnedAmount, 4480);
    frames(50);
    EXPECT_EQ(PlayerPrefHelper::getGameMoney(), 0) << "nothing is paid before the count-up ends";
    const int halfway = std::stoi(coinText());
    EXPECT_GT(halfway, 1000);
    EXPECT_LT(halfway, 4480);
    frames(60);
    EXPECT_EQ(coinText(), "4480");
    EXPECT_EQ(PlayerPrefHelper::getGameMoney(), 4480);
    EXPECT_FALSE(m->isCashEarned);

    m->callBackRewards_2x();
    EXPECT_FALSE(shown(m->rewarded_2x_button));
    frames(110);
    EXPECT_EQ(coinText(), "8960");
    EXPECT_EQ(PlayerPrefHelper::getGameMoney(), 8960);
}

// When the video ends before the first count-up has paid, the doubled
// amount must still be paid whole.
TEST_F(LevelResults, DoubleCoinsDuringTheFirstCountUpLosesNothing) {
    LevelUIManager* m = completeLevel(1, 5);
    frames(20);
    m->callBackRewards_2x();
    frames(150);
    EXPECT_EQ(coinText(), "8960");
    EXPECT_EQ(PlayerPrefHelper::getGameMoney(), 8960);
}

TEST_F(LevelResults, AFullWalletKeepsItsLimitThroughTheRewardAndTheDoubling) {
    constexpr int kMax = std::numeric_limits<int>::max();
    PlayerPrefHelper::setGameMoney(kMax - 1000);
    LevelUIManager* m = completeLevel(1, 5);
    frames(110);
    EXPECT_EQ(PlayerPrefHelper::getGameMoney(), kMax);
    m->callBackRewards_2x();
    frames(110);
    EXPECT_EQ(PlayerPrefHelper::getGameMoney(), kMax);
}

TEST_F(LevelResults, StarsAppearOneByOne) {
    completeLevel(1, 1);
    EXPECT_EQ(starsShown(), 1);
    seconds(0.3f);
    EXPECT_EQ(starsShown(), 2);
    seconds(0.3f);
    EXPECT_EQ(starsShown(), 3);

    // A one-star result (a spare bullet, past 80 %) shows the first star only.
    play(1, 1);
    pressOk();
    seconds(85);
    spendBullets(1);
    breakBottles(10);
    seconds(1.02f);
    EXPECT_EQ(starsShown(), 1);
    seconds(0.7f);
    EXPECT_EQ(starsShown(), 1);
}

TEST_F(LevelResults, CongratulationNeedsMoreThanTheStarThreshold) {
    for (const int stars : {35, 36}) {
        store.deleteAll();
        PlayerPrefHelper::setLevelUnLocked(1, 13);
        for (int level = 1; level <= 12; ++level) PlayerPrefHelper::setLevelStar(1, level, 3);
        if (stars == 35) PlayerPrefHelper::setLevelStar(1, 12, 2);
        LevelUIManager* m = completeLevel(1, 5);
        EXPECT_EQ(shown(m->congoMode2UnlockPanel), stars == 36) << stars << " stars";
        // What the panel announces is stored, so the mode selection opens the bar.
        EXPECT_EQ(PlayerPrefHelper::getModeUnlocked(2), stars == 36) << stars << " stars";
    }
    // With mode 2 open there is nothing to announce.
    store.deleteAll();
    PlayerPrefHelper::setModeUnlocked(2);
    PlayerPrefHelper::setLevelUnLocked(1, 13);
    for (int level = 1; level <= 12; ++level) PlayerPrefHelper::setLevelStar(1, level, 3);
    EXPECT_FALSE(shown(completeLevel(1, 5)->congoMode2UnlockPanel));
}

TEST_F(LevelResults, PauseTwiceRestoresTheGame) {
    play(1, 1);
    LevelUIManager* m = menus();
    m->pauseOrResume();
    EXPECT_TRUE(shown(m->pausePanel));
    EXPECT_FLOAT_EQ(pr::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(m->musicAudioSource->volume, 0.4f);
    m->pauseOrResume();
    EXPECT_FALSE(shown(m->pausePanel));
    EXPECT_FLOAT_EQ(pr::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(m->musicAudioSource->volume, 1);
    EXPECT_FALSE(m->isPause);
}

TEST_F(LevelResults, SoundSwitchWithTheKeyMissingStartsOn) {
    play(1, 1);
    LevelUIManager* m = menus();
    EXPECT_TRUE(shown(m->SoundAduio));
    EXPECT_EQ(m->SoundImage->sprite, "sound-on");
    m->SoundOnOff();
    EXPECT_EQ(pr::Prefs::getInt(PlayerPrefHelper::IS_SOUND_ON, -1), 0);
    EXPECT_EQ(m->SoundImage->sprite, "sound-off");
    EXPECT_FALSE(shown(m->SoundAduio));
    m->SoundOnOff();
    EXPECT_EQ(pr::Prefs::getInt(PlayerPrefHelper::IS_SOUND_ON, -1), 1);

    // Music off from the store: the play scene starts with its music holder off.
    m->MusicOnOff();
    EXPECT_EQ(pr::Prefs::getInt(PlayerPrefHelper::IS_MUSIC_ON, -1), 0);
    play(1, 1);
    EXPECT_FALSE(shown(menus()->MusicAudio));
}

// The streak is announced at the fourth completion of one visit of the play
// scene; leaving to the level list starts the count again.
TEST_F(LevelResults, StreakOfFourCompletionsInOneVisit) {
    pr::SceneObject* holder = rt.createObject("Achievements");
    holder->setActive(false);
    auto* achievements = holder->addComponent<Check_Achievements>();
    achievements->Shooter_in_full_streak = "Shooter_in_full_streak";
    holder->setActive(true);

    completeLevel(1, 1);
    for (int completed = 2; completed <= 4; ++completed) {
        EXPECT_FALSE(store.hasKey("Shooter_in_full_streak")) << completed - 1 << " completions";
        pr::Prefs::setInt(PlayerPrefHelper::CURRENT_LEVEL, 1);
        menus()->Next();
        frames(2);
        pressOk();
        breakBottles(10);
        seconds(1.02f);
    }
    EXPECT_EQ(store.getInt("Shooter_in_full_streak"), 1);
    EXPECT_EQ(completeLevel(1, 1)->achivementShooterFullStreakCounter, 2);
}

} // namespace
