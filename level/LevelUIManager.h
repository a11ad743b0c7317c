#pragma once
// The menus around a shooting level, in the play scene: it loads the current
// level on top of itself, shows the complete panel (figures, stars, a coin
// count-up that credits the wallet), the three failure panels with their
// one-time continues, pause, the switches, and the ways on and out.
#include "platform/core/Component.h"

#include <string>

namespace pr {
class Animator;
class AudioSource;
}
namespace pr::ui {
class Image;
class Text;
}
class LevelManager;
struct SwitchView;

class LevelUIManager : public pr::Component {
public:
    // The live play scene's menus; the reward routing calls the callbacks on it.
    static pr::Ref<LevelUIManager> LevelUIManagerIns;

    pr::Ref<pr::SceneObject> pausePanel;
    pr::Ref<pr::SceneObject> LevelCompletePanel;
    pr::Ref<pr::ui::Text> LevelCompleteText;
    pr::Ref<pr::SceneObject> LevelCompletNextButton;
    pr::Ref<pr::SceneObject> LevelCompleteNext_newMode;
    pr::Ref<pr::SceneObject> rewarded_2x_button;
    pr::Ref<pr::SceneObject> bulletOverPanel;
    pr::Ref<pr::SceneObject> bulletOverContinueButton;
    pr::Ref<pr::SceneObject> TimeOutPanel;
    pr::Ref<pr::SceneObject> TimeOverContinueButton;
    pr::Ref<pr::SceneObject> HumanKilledPanel;
    pr::Ref<pr::SceneObject> HumanKilledContinueButton;
    pr::Ref<pr::ui::Text> GameOverLevelNoText;
    pr::Ref<pr::SceneObject> camera;
    pr::Ref<pr::Animator> canvasAnimator;
    pr::Ref<pr::SceneObject> congoMode2UnlockPanel;
    int minStar = 35;
    pr::Ref<pr::SceneObject> SoundAduio;
    pr::Ref<pr::SceneObject> MusicAudio;
    pr::Ref<pr::AudioSource> _audioSource;
    std::string moneyAudioClip;
    pr::Ref<pr::ui::Image> SoundImage;
    pr::Ref<pr::ui::Image> MusicImage;
    pr::Ref<pr::ui::Image> VibrationImage;
    std::string SoundSpriteOn, SoundSpriteOff;
    std::string MusicSpriteOn, MusicSpriteOff;
    std::string VibrationSprirteOn, VibrationSpriteOff;
    pr::Ref<pr::AudioSource> musicAudioSource;
    bool isPause = false;
    bool isCashEarned = false;
    bool isMoneyAudioPlay = false;
    int IncrementRatio = 0;
    int cashEarnedAmount = 0;
    int startingCashEarnedAmount = 0;
    int continueButtonType = 0;  // 1 bullets, 2 time, 3 person
    bool isRewardedAd = false;
    int achivementShooterFullStreakCounter = 1;

    static constexpr float kPlayVolume = 1.0f;
    static constexpr float kMenuVolume = 0.4f;
    static constexpr float kStarInterval = 0.3f;

    // ---- Called by the level rules ----
    void LevelComplete(int shootBottles, int useBullet, float useTime, int cashEarned, int stars);
    void LevelBulletOver();
    void LevelTimeOver();
    void LevelFaildHumanKilled();

    // ---- Buttons ----
    void Next();
    void NextWithnewMode();
    void ReTry();
    void ReTryOnPause();
    void Home();
    void PauseToHome();
    void Levels();
    void PauseToLevels();
    void pauseOrResume();
    void OnClickAddBullet();
    void OnClickContinue();
    // The person-hit continue: marks a revive, then asks for a video.
    void OnClickRevive();
    void countinue(int countinue_case);
    void OnClickDoubleReward();
    void SoundOnOff();
    void MusicOnOff();
    void VibrationOnOff();

    // ---- Reward callbacks ----
    void callBackAdShown();
    void callBackRewards_2x();

    // "1 分 15 秒": the time used as the complete panel shows it.
    static std::string usedTimeText(float seconds);

    // The pause button and the other controls of play; hidden under the
    // result panels and during the final shot's ride.
    void showPlayControls(bool shown);

    void awake() override;
    void start() override;
    void update() override;

private:
    void showFailure(pr::SceneObject* panel, pr::SceneObject* continueButton, bool continueUsed);
    void resumePlay();
    void setMusicVolume(float volume);
    void unloadLevelScene();
    void loadCurrentLevel();
    void showSwitches();
    SwitchView soundSwitch() const;
    SwitchView musicSwitch() const;
    SwitchView vibrationSwitch() const;
    void startCountUp();
    void stepCountUp();
    void revealStars(int stars);
    void maybeCongratulate();
    static void centreShownButtons(pr::SceneObject* row);
    LevelManager* levelManager() const;
};
