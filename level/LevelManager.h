#pragma once
// The rules of one shooting level: broken targets against the target count,
// bullets and the countdown, the star rating and the coins, and the four
// endings (complete, bullets out, time up, a person hit) handed to the level
// menus of the play scene. It also drives the level's HUD and briefing.
#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace pr {
class Animator;
}
namespace pr::ui {
class Button;
class Image;
class RectTransform;
class Text;
}
class LevelUIManager;
class ShootingMechanism;

class LevelManager : public pr::Component {
public:
    // ---- Configured per level scene ----
    int NoOfBottle = 0;
    int maxBullet = 0;
    float maxTime = 0;
    int reviveBullet = 3;
    float reviveTime = 10;
    pr::Ref<ShootingMechanism> _shootingMechanism;  // the player's gun; the fire button calls its Shoot

    // ---- Bound from the HUD canvas when created ----
    pr::Ref<pr::ui::Image> RedFilledTimerImage;
    pr::Ref<pr::ui::RectTransform> TimerArm;
    pr::Ref<pr::ui::Text> timeText;
    pr::Ref<pr::ui::Text> bulletText;
    pr::Ref<pr::ui::Text> bottleText;
    pr::Ref<pr::ui::Text> LevelNo;
    pr::Ref<pr::ui::Text> currentMagazineSizeText;
    pr::Ref<pr::SceneObject> crosHair;
    pr::Ref<pr::SceneObject> DetailPanel;
    pr::Ref<pr::ui::Button> DetailOkButton;
    pr::Ref<pr::Animator> crosHairAnimator;
    pr::Ref<pr::Animator> TimerAnimator;

    // ---- State of the attempt ----
    int shotBottles = 0;
    pr::Ref<LevelUIManager> _levelUIManager;
    int leftBullets = 0;  // the shot code lowers it by one per shot
    float leftTime = 0;
    pr::Ref<pr::SceneObject> peopleForRevive;  // the person hit, set by the shot code
    int levelStars = 0;
    bool isTimerStarAdd = false;
    bool isTimeStart = false;
    bool isTimeOver = false;
    bool isBulletOver = false;
    bool isHumanKilledContinue = false;
    bool isBulletContinue = false;
    bool isTimeOverContinue = false;

    // The share of the countdown after which a star is lost, in percent.
    static constexpr int kStarLossPercent = 80;

    void bottleHit();
    void TimerStart();
    void continueWithBulletOver();
    void continueWithTimeOver();
    void ContinueWithHumanKilled();

    // Timed endings; the caller runs them on its own component, e.g.
    // startRoutine(manager->HumanKilled(1)).
    pr::Routine HumanKilled(float time);
    pr::Routine BulletOver(float time);
    pr::Routine LevelComplete(float time);

    static int cashEarned(int levelNo, int mode, int noOfStar);
    // "01:30 分钟": the countdown length as the briefing shows it.
    static std::string briefingTime(float seconds);
    // "07": the level number of the HUD.
    static std::string twoDigits(int value);

    void awake() override;
    void start() override;
    void update() override;

private:
    pr::SceneObject* findInOwnScene(std::string_view name) const;
    void bindGun();
    void bindHud(pr::SceneObject& canvas);
    void showBriefing();
    void advanceCountdown();
    void storeResult(int level, int mode);
};
