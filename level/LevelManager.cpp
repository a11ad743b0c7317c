/*
 * Runs one level from briefing to ending. On waking it binds the gun and the HUD, fills the
 * counters and shows the briefing; the countdown moves only once isTimeStart is set. Each frame it
 * refreshes the HUD and looks for spent time or bullets, while bottleHit looks for the last
 * target. Time-up goes to the LevelUIManager at once, the other endings after a wait in a routine.
 * isTimeOver and isBulletOver keep an ending from being reported again every frame until a
 * continue clears them.
 */
#include "level/LevelManager.h"

#include "level/Achievements.h"
#include "level/ChildPath.h"
#include "level/LevelUIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Show.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/ShootingMechanism.h"

#include <cmath>

using pr::ui::setText;

PR_COMPONENT(LevelManager) {
    t.field("NoOfBottle", &LevelManager::NoOfBottle);
    t.field("maxBullet", &LevelManager::maxBullet);
    t.field("maxTime", &LevelManager::maxTime);
    t.field("reviveBullet", &LevelManager::reviveBullet);
    t.field("reviveTime", &LevelManager::reviveTime);
    t.field("_shootingMechanism", &LevelManager::_shootingMechanism);
    t.field("shotBottles", &LevelManager::shotBottles);
    t.field("leftBullets", &LevelManager::leftBullets);
    t.field("leftTime", &LevelManager::leftTime);
    t.field("peopleForRevive", &LevelManager::peopleForRevive);
    t.field("levelStars", &LevelManager::levelStars);
    t.method("bottleHit", &LevelManager::bottleHit);
    t.method("TimerStart", &LevelManager::TimerStart);
    t.method("continueWithBulletOver", &LevelManager::continueWithBulletOver);
    t.method("continueWithTimeOver", &LevelManager::continueWithTimeOver);
    t.method("ContinueWithHumanKilled", &LevelManager::ContinueWithHumanKilled);
}

namespace {

int storedLevel() { return pr::Prefs::getInt(PlayerPrefHelper::CURRENT_LEVEL); }
int storedMode() { return pr::Prefs::getInt(PlayerPrefHelper::CURRENT_MODE); }

} // namespace

pr::SceneObject* LevelManager::findInOwnScene(std::string_view name) const {
    pr::SceneObject* found = nullptr;
    if (pr::Scene* scene = object().scene())
        for (const auto& root : scene->roots())
            root->forEachInHierarchy(
                [&](pr::SceneObject& o) {
                    // The walk is not cut short after a match, so the test on found is what makes
                    // the first object of that name win.
                    if (!found && o.name == name) found = &o;
                },
                false);
    return found;
}

std::string LevelManager::twoDigits(int value) {
    return (value >= 0 && value <= 9 ? "0" : "") + std::to_string(value);
}

std::string LevelManager::briefingTime(float seconds) {
    // 90 seconds give 1 minute and a rest of 30, shown as "01:30"; a fraction of a second is
    // dropped.
    const int minutes = static_cast<int>(seconds / 60);
    const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
    return "0" + std::to_string(minutes) + ":" + twoDigits(rest) + " 分钟";
}

int LevelManager::cashEarned(int levelNo, int mode, int noOfStar) {
    const int base = noOfStar == 3 ? 1400 : noOfStar == 2 ? 1000 : 400;
    const int k = levelNo <= 10 ? 15 : 10;
    // Level 1 pays the bare base. Level 5 in mode 2 with three stars adds 1400 * 4 * 15 * 2 / 100
    // = 1680, giving 3080. Dividing last keeps the integer arithmetic from rounding early.
    return base + (base * (levelNo - 1) * k * mode) / 100;
}

void LevelManager::awake() {
    if (GameManager* gm = GameManager::_Instance.get()) gm->CloseLodingImage();
    if (pr::SceneObject* standby = pr::find("Camera LevelManager")) standby->setActive(false);

    // This level's own HUD first: a level being replaced may still be loaded.
    pr::SceneObject* canvas = findInOwnScene("Canvas");
    if (!canvas) canvas = pr::find("Canvas");
    bindGun();
    if (canvas) bindHud(*canvas);

    // LevelUIManager::LevelComplete hides this child and Next does not bring it back, so the
    // arriving level has to show it.
    if (pr::SceneObject* modeCanvas = pr::find("ModeCanvas"); modeCanvas && modeCanvas->childCount() > 0)
        modeCanvas->child(0)->setActive(true);

    leftBullets = maxBullet;
    leftTime = maxTime;
    // Needs bindHud to have run, since that sets DetailPanel; without a canvas there is no
    // briefing.
    showBriefing();
    isTimeStart = false;
}

void LevelManager::bindHud(pr::SceneObject& canvas) {
    pr::SceneObject* root = &canvas;
    // The lists are child indices from the canvas down, so {3, 0, 0} is the first child of the
    // first child of the fourth child. A change to the canvas hierarchy has to be matched here.
    crosHair = childAt(root, {0});
    crosHairAnimator = componentAt<pr::Animator>(root, {0, 1});
    bottleText = componentAt<pr::ui::Text>(root, {3, 0, 0});
    bulletText = componentAt<pr::ui::Text>(root, {3, 1, 0});
    timeText = componentAt<pr::ui::Text>(root, {3, 2, 0});
    TimerAnimator = componentAt<pr::Animator>(root, {3, 2, 1});
    RedFilledTimerImage = componentAt<pr::ui::Image>(root, {3, 2, 1, 0});
    TimerArm = componentAt<pr::ui::RectTransform>(root, {3, 2, 1, 1});
    currentMagazineSizeText = componentAt<pr::ui::Text>(root, {4, 0, 0});
    DetailPanel = childAt(root, {5});
    DetailOkButton = componentAt<pr::ui::Button>(root, {5, 0, 2});
    LevelNo = componentAt<pr::ui::Text>(root, {6, 1});

    if (auto* fire = componentAt<pr::ui::Button>(root, {0, 0})) fire->onClick.addListener([this] {
        if (_shootingMechanism) _shootingMechanism->Shoot();
    });
    // The briefing goes away as the countdown starts.
    if (DetailOkButton) DetailOkButton->onClick.addListener([this] {
        isTimeStart = true;
        if (DetailPanel) DetailPanel->setActive(false);
    });
}

// A level scene names its gun; one that does not gets the gun of "Player".
void LevelManager::bindGun() {
    if (_shootingMechanism) return;
    if (pr::SceneObject* player = pr::find("Player")) _shootingMechanism = player->getComponent<ShootingMechanism>();
}

void LevelManager::showBriefing() {
    pr::SceneObject* panel = DetailPanel.get();
    if (!panel) return;
    panel->setActive(true);
    // The numbers go to the odd positions 1, 3 and 5 of one group: targets, bullets, time.
    if (auto* t = componentAt<pr::ui::Text>(panel, {0, 1, 1})) t->text = std::to_string(NoOfBottle);
    if (auto* t = componentAt<pr::ui::Text>(panel, {0, 1, 3})) t->text = std::to_string(maxBullet);
    if (auto* t = componentAt<pr::ui::Text>(panel, {0, 1, 5})) t->text = briefingTime(maxTime);
}

void LevelManager::start() {
    shotBottles = 0;
    // Later uses test for null, so a level run without the menus plays on but shows no ending.
    if (pr::SceneObject* manager = pr::find("Manager")) _levelUIManager = manager->getComponent<LevelUIManager>();
    // This is the star for time, given in advance; advanceCountdown takes it back at
    // kStarLossPercent. LevelComplete adds the other two, which makes three the most.
    levelStars += 1;
    setText(LevelNo, twoDigits(storedLevel()));
}

void LevelManager::update() {
    setText(bottleText, std::to_string(NoOfBottle - shotBottles));
    setText(bulletText, std::to_string(leftBullets));

    // Time-up shows its panel at once; the dial is not moved further.
    if (leftTime <= 0 && !isTimeOver) {
        if (_levelUIManager) _levelUIManager->LevelTimeOver();
        isTimeOver = true;
        return;
    }

    if (_shootingMechanism) setText(currentMagazineSizeText, std::to_string(_shootingMechanism->currentMagazineSize));
    setText(timeText, std::to_string(static_cast<int>(leftTime)));
    if (isTimeStart) advanceCountdown();

    // The flag limits this to one routine. continueWithBulletOver clears it and refills the
    // bullets, so running out again leads here once more.
    if (leftBullets <= 0 && !isBulletOver) {
        startRoutine(BulletOver(2));
        isBulletOver = true;
    }
}

void LevelManager::advanceCountdown() {
    leftTime -= pr::Time::deltaTime();
    // With maxTime 60 and 15 seconds left, elapsed is 75: the dial is filled to 0.75 and the arm
    // stands at 75 * -3.6 + 90 = -180 degrees. A maxTime of zero counts as fully elapsed, which
    // avoids the division.
    const float elapsed = maxTime > 0 ? 100 - leftTime / maxTime * 100 : 100;
    if (RedFilledTimerImage) RedFilledTimerImage->fillAmount = elapsed / 100;
    if (TimerArm) TimerArm->transform().setLocalEulerAngles({0, 0, elapsed * -3.6f + 90});

    const int percent = static_cast<int>(elapsed);
    // The whole percent stays the same for several frames (0.6 seconds when maxTime is 60), so the
    // state test keeps the animation from restarting on each of them.
    if (percent == kStarLossPercent && TimerAnimator && !TimerAnimator->isInState("Timer")) TimerAnimator->play("Timer");
    // At or past the mark: a long frame must not step over it and keep the star.
    if (percent >= kStarLossPercent && !isTimerStarAdd) {
        levelStars -= 1;
        // Continuing after time-up can put the clock back before the mark; the flag keeps a second
        // crossing from costing another star.
        isTimerStarAdd = true;
    }
}

void LevelManager::bottleHit() {
    shotBottles += 1;
    // Equality, not "at least", so targets broken after the last required one do not start a
    // second completion.
    if (shotBottles == NoOfBottle) startRoutine(LevelComplete(1));
}

void LevelManager::TimerStart() { isTimeStart = true; }

void LevelManager::continueWithBulletOver() {
    isBulletOver = false;
    isBulletContinue = true;
    // The refill has to come with the cleared flag: with no bullets left, update would report the
    // ending again on its next run.
    leftBullets = reviveBullet;
}

void LevelManager::continueWithTimeOver() {
    isTimeOver = false;
    isTimeOverContinue = true;
    leftTime = reviveTime;
}

void LevelManager::ContinueWithHumanKilled() {
    if (peopleForRevive) peopleForRevive->setActive(true);
    // From now on a person hit brings up the failure panel without its continue button.
    isHumanKilledContinue = true;
}

pr::Routine LevelManager::HumanKilled(float time) {
    co_await pr::WaitSeconds{time};
    if (_levelUIManager) _levelUIManager->LevelFaildHumanKilled();
}

pr::Routine LevelManager::BulletOver(float time) {
    co_await pr::WaitSeconds{time};
    if (_levelUIManager) _levelUIManager->LevelBulletOver();
}

pr::Routine LevelManager::LevelComplete(float time) {
    co_await pr::WaitSeconds{time};
    // Both are read before the menus run: on level 20 of mode 1 LevelUIManager::LevelComplete
    // stores level 1 and mode 2 as current, and storeResult must still get the finished pair.
    const int level = storedLevel();
    const int mode = storedMode();

    levelStars += 1;
    // One bullet per target is the limit: with maxBullet 5, 2 left and 3 targets, 3 were used and
    // the star is given.
    if (maxBullet - leftBullets <= NoOfBottle) levelStars += 1;
    if (level == 1 && mode == 1)
        announceAchievement(&Check_Achievements::Complete_1st_mission, &Check_Achievements::Complete_1st_mission_ID);

    const int coins = cashEarned(level, mode, levelStars);
    if (_levelUIManager)
        _levelUIManager->LevelComplete(NoOfBottle, maxBullet - leftBullets, maxTime - leftTime, coins, levelStars);
    storeResult(level, mode);
}

// A rating only ever improves; the last level of the range opens the bar,
// which the completion has just made the current mode.
void LevelManager::storeResult(int level, int mode) {
    if (PlayerPrefHelper::getLevelStar(mode, level) < levelStars) PlayerPrefHelper::setLevelStar(mode, level, levelStars);

    if (level == 20) {
        if (mode == 1) {
            PlayerPrefHelper::setModeUnlocked(2);
            announceAchievement(&Check_Achievements::Mode1_champion, &Check_Achievements::Mode1_champion_ID);
        } else {
            announceAchievement(&Check_Achievements::Mode2_champion, &Check_Achievements::Mode2_champion_ID);
            // An empty reference here means no person was hit during this attempt; a continue does
            // not clear it.
            if (!peopleForRevive)
                announceAchievement(&Check_Achievements::Professional_bottle_shooter,
                                    &Check_Achievements::Professional_bottle_shooter_ID);
        }
    } else {
        // LevelUIManager::Next builds its scene name from this value, so storing it is what moves
        // play forward. Level 20 skips it, having no successor.
        pr::Prefs::setInt(PlayerPrefHelper::CURRENT_LEVEL, level + 1);
        PlayerPrefHelper::setLevelUnLocked(mode, level + 1);
    }

    if (pr::Prefs::getInt(PlayerPrefHelper::Professional_Skills_enhancement_counter) == 5)
        announceAchievement(&Check_Achievements::Professional_Skills_enhancement,
                            &Check_Achievements::Professional_Skills_enhancement_ID);
}
