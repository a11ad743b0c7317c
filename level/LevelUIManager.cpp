/*
 * Drives the menus around a level that is loaded on top of this scene. start loads the level named
 * by the stored mode and level; its LevelManager later reports an ending, which hides the play
 * controls and opens a panel. A failure also stops time until a continue, a retry or leaving
 * restores it through resumePlay. Completion unloads the level, reveals the stars and starts a
 * count-up that update advances frame by frame, and the coins are paid only when the count ends.
 * Rewarded videos come back through the two callbacks, which depend on state set before or during
 * the request.
 */
#include "level/LevelUIManager.h"

#include "level/Achievements.h"
#include "level/ChildPath.h"
#include "level/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameEntry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Show.h"
#include "platform/ui/Text.h"
#include "shell/FeedbackSwitches.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefHelper.h"

#include <algorithm>

using pr::ui::setActive;
using pr::ui::setText;

PR_COMPONENT(LevelUIManager) {
    t.field("pausePanel", &LevelUIManager::pausePanel);
    t.field("LevelCompletePanel", &LevelUIManager::LevelCompletePanel);
    t.field("LevelCompleteText", &LevelUIManager::LevelCompleteText);
    t.field("LevelCompletNextButton", &LevelUIManager::LevelCompletNextButton);
    t.field("LevelCompleteNext_newMode", &LevelUIManager::LevelCompleteNext_newMode);
    t.field("rewarded_2x_button", &LevelUIManager::rewarded_2x_button);
    t.field("bulletOverPanel", &LevelUIManager::bulletOverPanel);
    t.field("bulletOverContinueButton", &LevelUIManager::bulletOverContinueButton);
    t.field("TimeOutPanel", &LevelUIManager::TimeOutPanel);
    t.field("TimeOverContinueButton", &LevelUIManager::TimeOverContinueButton);
    t.field("HumanKilledPanel", &LevelUIManager::HumanKilledPanel);
    t.field("HumanKilledContinueButton", &LevelUIManager::HumanKilledContinueButton);
    t.field("GameOverLevelNoText", &LevelUIManager::GameOverLevelNoText);
    t.field("camera", &LevelUIManager::camera);
    t.field("canvasAnimator", &LevelUIManager::canvasAnimator);
    t.field("congoMode2UnlockPanel", &LevelUIManager::congoMode2UnlockPanel);
    t.field("minStar", &LevelUIManager::minStar);
    t.field("SoundAduio", &LevelUIManager::SoundAduio);
    t.field("MusicAudio", &LevelUIManager::MusicAudio);
    t.field("_audioSource", &LevelUIManager::_audioSource);
    t.field("moneyAudioClip", &LevelUIManager::moneyAudioClip);
    t.field("SoundImage", &LevelUIManager::SoundImage);
    t.field("MusicImage", &LevelUIManager::MusicImage);
    t.field("VibrationImage", &LevelUIManager::VibrationImage);
    t.field("SoundSpriteOn", &LevelUIManager::SoundSpriteOn);
    t.field("SoundSpriteOff", &LevelUIManager::SoundSpriteOff);
    t.field("MusicSpriteOn", &LevelUIManager::MusicSpriteOn);
    t.field("MusicSpriteOff", &LevelUIManager::MusicSpriteOff);
    t.field("VibrationSprirteOn", &LevelUIManager::VibrationSprirteOn);
    t.field("VibrationSpriteOff", &LevelUIManager::VibrationSpriteOff);
    t.field("musicAudioSource", &LevelUIManager::musicAudioSource);
    t.field("isPause", &LevelUIManager::isPause);
    t.field("cashEarnedAmount", &LevelUIManager::cashEarnedAmount);
    t.field("continueButtonType", &LevelUIManager::continueButtonType);
    t.field("achivementShooterFullStreakCounter", &LevelUIManager::achivementShooterFullStreakCounter);
    t.method("Next", &LevelUIManager::Next);
    t.method("NextWithnewMode", &LevelUIManager::NextWithnewMode);
    t.method("ReTry", &LevelUIManager::ReTry);
    t.method("ReTryOnPause", &LevelUIManager::ReTryOnPause);
    t.method("Home", &LevelUIManager::Home);
    t.method("PauseToHome", &LevelUIManager::PauseToHome);
    t.method("Levels", &LevelUIManager::Levels);
    t.method("PauseToLevels", &LevelUIManager::PauseToLevels);
    t.method("pauseOrResume", &LevelUIManager::pauseOrResume);
    t.method("OnClickAddBullet", &LevelUIManager::OnClickAddBullet);
    t.method("OnClickContinue", &LevelUIManager::OnClickContinue);
    t.method("OnClickRevive", &LevelUIManager::OnClickRevive);
    t.method("countinue", &LevelUIManager::countinue);
    t.method("OnClickDoubleReward", &LevelUIManager::OnClickDoubleReward);
    t.method("SoundOnOff", &LevelUIManager::SoundOnOff);
    t.method("MusicOnOff", &LevelUIManager::MusicOnOff);
    t.method("VibrationOnOff", &LevelUIManager::VibrationOnOff);
    t.method("callBackAdShown", &LevelUIManager::callBackAdShown);
    t.method("callBackRewards_2x", &LevelUIManager::callBackRewards_2x);
}

pr::Ref<LevelUIManager> LevelUIManager::LevelUIManagerIns;

namespace {

int storedLevel() { return pr::Prefs::getInt(PlayerPrefHelper::CURRENT_LEVEL); }
int storedMode() { return pr::Prefs::getInt(PlayerPrefHelper::CURRENT_MODE); }

// Mode 2 and level 7 give "Mode2Level7". The stored values are read on each call, so the name
// follows progress made since the last one.
std::string currentLevelScene() {
    return "Mode" + std::to_string(storedMode()) + "Level" + std::to_string(storedLevel());
}

void requestRewardedVideo(const char* key) { pr::GameEntry::Ad().ShowRewardedVideoAd({key}); }

} // namespace

std::string LevelUIManager::usedTimeText(float seconds) {
    // 75.9 seconds are cut to 75 and shown as 1 minute and 15 seconds.
    const int whole = static_cast<int>(seconds);
    return std::to_string(whole / 60) + " 分 " + std::to_string(whole % 60) + " 秒";
}

void LevelUIManager::awake() {
    // An instance already registered is kept; a later one does not replace it.
    if (!LevelUIManagerIns) LevelUIManagerIns = this;
}

void LevelUIManager::start() {
    loadCurrentLevel();
    if (MusicAudio) musicAudioSource = MusicAudio->getComponent<pr::AudioSource>();
    setText(GameOverLevelNoText.get(), std::to_string(storedLevel()));
    showSwitches();
}

// The level arrives behind the loading screen, on top of this scene.
void LevelUIManager::loadCurrentLevel() {
    // Without a GameManager the level is still loaded, directly through Scenes.
    if (GameManager* gm = GameManager::_Instance.get())
        gm->LoadLevel(currentLevelScene(), pr::LoadMode::Additive);
    else
        pr::Scenes::loadAsync(currentLevelScene(), pr::LoadMode::Additive);
}

void LevelUIManager::showSwitches() {
    FeedbackSwitches::show(PlayerPrefHelper::IS_SOUND_ON, soundSwitch());
    FeedbackSwitches::show(PlayerPrefHelper::IS_MUSIC_ON, musicSwitch());
    FeedbackSwitches::show(PlayerPrefHelper::IS_VIBRATION_ON, vibrationSwitch());
}

SwitchView LevelUIManager::soundSwitch() const { return {SoundAduio, SoundImage, SoundSpriteOn, SoundSpriteOff}; }
SwitchView LevelUIManager::musicSwitch() const { return {MusicAudio, MusicImage, MusicSpriteOn, MusicSpriteOff}; }
// Vibration has no audio object to switch, hence the null in the first place.
SwitchView LevelUIManager::vibrationSwitch() const { return {nullptr, VibrationImage, VibrationSprirteOn, VibrationSpriteOff}; }

// ---- Results ----

void LevelUIManager::LevelComplete(int shootBottles, int useBullet, float useTime, int cashEarned, int stars) {
    // The count lives in this component, so it grows as Next brings one level after another into
    // the same scene. Equality announces the fifth completion and not the ones after it.
    achivementShooterFullStreakCounter += 1;
    if (achivementShooterFullStreakCounter == 5)
        announceAchievement(&Check_Achievements::Shooter_in_full_streak, &Check_Achievements::Shooter_in_full_streak_ID);

    if (storedLevel() == 20) {
        setText(LevelCompleteText.get(), "训练完成");
        setActive(LevelCompletNextButton, false);
        if (storedMode() == 1) {
            // The finished mode hands over here: with mode 2 and level 1 stored, NextWithnewMode
            // finds the right mode. LevelManager read the old pair beforehand, so its own saving
            // is not affected.
            pr::Prefs::setInt(PlayerPrefHelper::CURRENT_LEVEL, 1);
            pr::Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, 2);
            setActive(LevelCompleteNext_newMode, true);
        }
    }
    maybeCongratulate();
    // Has to follow the switching of the buttons above, because only active ones are counted and
    // placed.
    centreShownButtons(LevelCompletNextButton ? LevelCompletNextButton->parent() : nullptr);

    setActive(camera, true);
    showPlayControls(false);
    setActive(LevelCompletePanel, true);
    setActive(rewarded_2x_button, true);
    if (canvasAnimator) canvasAnimator->play("LevelComplete");
    unloadLevelScene();

    pr::SceneObject* panel = LevelCompletePanel.get();
    setText(componentAt<pr::ui::Text>(panel, {2, 0, 1}), std::to_string(shootBottles));
    setText(componentAt<pr::ui::Text>(panel, {2, 0, 3}), std::to_string(useBullet));
    setText(componentAt<pr::ui::Text>(panel, {2, 0, 5}), usedTimeText(useTime));

    // The panel counts up to, and pays, twice the coins passed in: 1400 becomes 2800.
    cashEarnedAmount = 2 * cashEarned;
    startCountUp();
    revealStars(stars);
}

// The stars of the result just reached are not stored yet at this point.
// The panel tells the player the bar is open, so the bar is stored as open
// with it: the mode selection opens only stored modes.
void LevelUIManager::maybeCongratulate() {
    // A mode already stored as open ends this at once, so the panel appears only on the completion
    // that opens it.
    if (PlayerPrefHelper::getModeUnlocked(2)) return;
    int sum = 0;
    const int unlocked = PlayerPrefHelper::getLevelUnlocked(1);
    // The highest unlocked level is left out: with 4 unlocked, the stars of levels 1 to 3 are
    // added.
    for (int level = 1; level < unlocked; ++level) sum += PlayerPrefHelper::getLevelStar(1, level);
    // The sum has to exceed minStar; reaching it exactly is not enough.
    if (sum <= minStar) return;
    PlayerPrefHelper::setModeUnlocked(2);
    setActive(congoMode2UnlockPanel, true);
}

void LevelUIManager::revealStars(int stars) {
    pr::SceneObject* panel = LevelCompletePanel.get();
    pr::Ref<pr::SceneObject> star[3];
    for (int i = 0; i < 3; ++i) {
        star[i] = childAt(panel, {1, i});
        // The panel is used again for later levels, so stars left from an earlier result are
        // cleared first.
        setActive(star[i], false);
    }
    // Also protects the array below, which has room for three; a count outside 1 to 3 leaves the
    // stars hidden.
    if (stars < 1 || stars > 3) return;
    for (int i = 0; i < stars; ++i) {
        pr::Ref<pr::SceneObject> s = star[i];
        // Star 0 has no delay and each further one comes kStarInterval later. The reference is
        // captured by value because the array is gone when the call runs.
        invoke([s] { setActive(s, true); }, kStarInterval * static_cast<float>(i));
    }
}

// About a hundred frames whatever the amount; at least one coin a frame so
// a small amount still ends.
void LevelUIManager::startCountUp() {
    // A doubling in mid-count goes on from the figure reached: at 1400 of 2800 the target becomes
    // 5600 and the step (5600 - 1400) / 100 = 42. An amount of 50 would give 0, which is raised to
    // 1.
    IncrementRatio = std::max(1, (cashEarnedAmount - startingCashEarnedAmount) / 100);
    isCashEarned = true;
}

void LevelUIManager::update() {
    if (isCashEarned) stepCountUp();
}

void LevelUIManager::stepCountUp() {
    pr::ui::Text* coinText = componentAt<pr::ui::Text>(LevelCompletePanel.get(), {2, 2});
    // The amount itself is still shown as a step. For 2800 the steps of 28 run from 0 to 2800, and
    // the following frame, at 2828, falls through to the payment.
    if (startingCashEarnedAmount <= cashEarnedAmount) {
        setText(coinText, std::to_string(startingCashEarnedAmount));
        startingCashEarnedAmount += IncrementRatio;
        if (canvasAnimator) canvasAnimator->setBool("isCash", true);
        if (!isMoneyAudioPlay) {
            if (_audioSource) _audioSource->playOneShot(moneyAudioClip);
            isMoneyAudioPlay = true;
        }
        return;
    }
    // Stops update from coming back here, so the payment below is made once per count.
    isCashEarned = false;
    isMoneyAudioPlay = false;
    // A doubled reward pays only its second half: the first was paid before.
    const int credit = isRewardedAd ? cashEarnedAmount / 2 : cashEarnedAmount;
    // Cleared as soon as it is used, or the next level's coins would be paid by half. Traced: 2800
    // is paid first, the doubling makes it 5600, and the second count pays the other 2800.
    isRewardedAd = false;
    PlayerPrefHelper::addGameMoney(credit);
    // The steps can stop short of the amount: 2850 with a step of 28 last shows 2828, so the exact
    // figure is written at the end.
    setText(coinText, std::to_string(cashEarnedAmount));
    if (canvasAnimator) canvasAnimator->setBool("isCash", false);
    // The next count, for a doubled reward or another level, starts from zero again.
    startingCashEarnedAmount = 0;
}

void LevelUIManager::OnClickDoubleReward() { requestRewardedVideo("DoubleReward"); }

// When the video ends while the first count-up still runs, nothing has been
// paid yet, so the doubled amount is paid whole.
void LevelUIManager::callBackRewards_2x() {
    // One doubling per result: the button stays hidden until LevelComplete shows it again.
    setActive(rewarded_2x_button, false);
    // isCashEarned is true while a count runs, so a false value means the first amount has been
    // paid and only the second half is due.
    if (!isCashEarned) isRewardedAd = true;
    cashEarnedAmount *= 2;
    startCountUp();
}

// The last level of the bar has neither a next level nor a next mode: the
// buttons left close up in the middle of their row instead of leaving a hole.
void LevelUIManager::centreShownButtons(pr::SceneObject* row) {
    if (!row) return;
    constexpr float kPitch = 260;  // the row's spacing, centre to centre
    std::vector<pr::ui::RectTransform*> shown;
    for (const auto& child : row->children())
        if (auto* rect = child->getComponent<pr::ui::RectTransform>(); rect && child->activeSelf()) shown.push_back(rect);
    // Offsets are spread evenly around zero: three buttons stand at -260, 0 and 260, two at -130
    // and 130. With none shown the loop does not run, so the unsigned size - 1 is not evaluated.
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->anchoredPosition.x = (static_cast<float>(i) - (shown.size() - 1) / 2.0f) * kPitch;
}

// ---- Failures and continues ----

void LevelUIManager::LevelBulletOver() {
    LevelManager* lm = levelManager();
    // With no level manager found the continue counts as unused and the button is offered.
    showFailure(bulletOverPanel.get(), bulletOverContinueButton.get(), lm && lm->isBulletContinue);
}

void LevelUIManager::LevelTimeOver() {
    LevelManager* lm = levelManager();
    showFailure(TimeOutPanel.get(), TimeOverContinueButton.get(), lm && lm->isTimeOverContinue);
}

void LevelUIManager::LevelFaildHumanKilled() {
    LevelManager* lm = levelManager();
    showFailure(HumanKilledPanel.get(), HumanKilledContinueButton.get(), lm && lm->isHumanKilledContinue);
}

void LevelUIManager::showFailure(pr::SceneObject* panel, pr::SceneObject* continueButton, bool continueUsed) {
    // Stops game time behind the panel; resumePlay is the counterpart that sets it back to 1.
    pr::Time::setTimeScale(0);
    setMusicVolume(kMenuVolume);
    if (continueButton) {
        continueButton->setActive(!continueUsed);
        // A used continue leaves a note in its place, not a hole in the panel.
        if (pr::SceneObject* row = continueButton->parent())
            if (pr::SceneObject* note = row->find("ContinueUsed")) note->setActive(continueUsed);
    }
    setActive(camera, true);
    showPlayControls(false);
    if (panel) panel->setActive(true);
}

void LevelUIManager::countinue(int countinue_case) { continueButtonType = countinue_case; }

void LevelUIManager::OnClickAddBullet() {
    // The type is stored before the request, because callBackAdShown receives no argument and has
    // only this field to tell which ending to undo.
    countinue(1);
    requestRewardedVideo("AddBullet");
}

void LevelUIManager::OnClickContinue() {
    countinue(2);
    requestRewardedVideo("AddTime");
}

// Any continue key reaches callBackAdShown; the stored type makes it a revive.
void LevelUIManager::OnClickRevive() {
    countinue(3);
    requestRewardedVideo("AddBullet");
}

void LevelUIManager::callBackAdShown() {
    announceAchievement(&Check_Achievements::Survivor, &Check_Achievements::Survivor_ID);
    LevelManager* lm = levelManager();
    // Comes before the choice of case, so time runs again even when the stored type matches none
    // of them.
    resumePlay();
    switch (continueButtonType) {
    case 1:
        setActive(bulletOverContinueButton, false);
        setActive(bulletOverPanel, false);
        // Refills the bullets and marks the continue as used, so the next time bullets run out
        // showFailure offers the note instead of the button.
        if (lm) lm->continueWithBulletOver();
        break;
    case 2:
        setActive(TimeOverContinueButton, false);
        setActive(TimeOutPanel, false);
        if (lm) lm->continueWithTimeOver();
        break;
    case 3:
        setActive(HumanKilledContinueButton, false);
        setActive(HumanKilledPanel, false);
        if (lm) lm->ContinueWithHumanKilled();
        break;
    default:
        break;
    }
}

// Searched for on each call and not kept, since a retry or the next level replaces the object.
LevelManager* LevelUIManager::levelManager() const { return pr::findObjectOfType<LevelManager>(); }

// ---- Navigation ----

void LevelUIManager::resumePlay() {
    pr::Time::setTimeScale(1);
    setMusicVolume(kPlayVolume);
    showPlayControls(true);
}

// The pause button belongs to play: a result panel hides it, so the game
// cannot be paused (and its reveal frozen) underneath the panel.
void LevelUIManager::showPlayControls(bool shown) {
    if (pr::SceneObject* modeCanvas = pr::find("ModeCanvas"); modeCanvas && modeCanvas->childCount() > 0)
        modeCanvas->child(0)->setActive(shown);
}

void LevelUIManager::setMusicVolume(float volume) {
    if (musicAudioSource) musicAudioSource->setVolume(volume);
}

void LevelUIManager::unloadLevelScene() {
    // The play scene is at index 0 and the level on top of it at 1. With a single scene loaded
    // there is no level to remove, and the play scene must stay.
    if (pr::Scenes::count() > 1) pr::Scenes::unloadAsync(1);
}

void LevelUIManager::Next() {
    // No unload is needed, as LevelComplete has already asked for it. The stored level was
    // advanced by LevelManager::storeResult, so this name is that of the following level.
    pr::Scenes::load(currentLevelScene(), pr::LoadMode::Additive);
    setActive(LevelCompletePanel, false);
}

void LevelUIManager::NextWithnewMode() {
    if (GameManager* gm = GameManager::_Instance.get()) gm->LoadLevel("Mode" + std::to_string(storedMode()));
}

// Retry clears the pause as well, so its panel goes with it.
void LevelUIManager::ReTry() {
    resumePlay();
    isPause = false;
    // Asked for before the load, while index 1 still means the old level. The unload is
    // asynchronous, so both levels may exist for a moment; LevelManager looks for the HUD in its
    // own scene first for that reason.
    unloadLevelScene();
    pr::Scenes::load(currentLevelScene(), pr::LoadMode::Additive);
    setActive(bulletOverPanel, false);
    setActive(TimeOutPanel, false);
    setActive(HumanKilledPanel, false);
    setActive(pausePanel, false);
}

void LevelUIManager::ReTryOnPause() {
    unloadLevelScene();
    pr::Scenes::load("Mode2Level" + std::to_string(storedLevel()), pr::LoadMode::Additive);
    setActive(LevelCompletePanel, false);
    // This is a toggle, so it relies on the game being paused: it then closes the pause panel and
    // lets time run.
    pauseOrResume();
}

void LevelUIManager::Home() {
    // The time scale is global and would stay at 0 in the next scene when leaving from a pause or
    // a failure panel.
    resumePlay();
    if (GameManager* gm = GameManager::_Instance.get()) gm->MainMenuState = "MainMenu";
    pr::Scenes::load("Home");
    isPause = false;
}

void LevelUIManager::PauseToHome() { Home(); }

void LevelUIManager::Levels() {
    resumePlay();
    // Going to the level selection depends on the GameManager; without one, only the pause state
    // and the time are restored.
    if (GameManager* gm = GameManager::_Instance.get()) {
        gm->MainMenuState = "Levels";
        gm->LoadLevel("MainMenu");
    }
    isPause = false;
}

void LevelUIManager::PauseToLevels() { Levels(); }

void LevelUIManager::pauseOrResume() {
    if (isPause) {
        setActive(pausePanel, false);
        resumePlay();
    } else {
        // Unlike a failure, a pause leaves the play controls visible, and they can be used to
        // resume.
        setActive(pausePanel, true);
        pr::Time::setTimeScale(0);
        setMusicVolume(kMenuVolume);
    }
    // The flag has to match the panel and the time scale, which is why the methods that resume by
    // other ways set it to false themselves.
    isPause = !isPause;
}

// ---- Switches ----

void LevelUIManager::SoundOnOff() { FeedbackSwitches::flip(PlayerPrefHelper::IS_SOUND_ON, soundSwitch()); }

// Uses the same key and view as showSwitches; the two have to stay paired, or the picture set at
// start would follow a different setting.
void LevelUIManager::MusicOnOff() { FeedbackSwitches::flip(PlayerPrefHelper::IS_MUSIC_ON, musicSwitch()); }

// Only the choice is recorded; nothing in the shooting range vibrates.
void LevelUIManager::VibrationOnOff() { FeedbackSwitches::flip(PlayerPrefHelper::IS_VIBRATION_ON, vibrationSwitch()); }
