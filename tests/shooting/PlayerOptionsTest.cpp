// The player's aiming and slow-motion options, through the input state the
// window feeds: sensitivity and inverted aim on a swipe, firing by lifting
// the aiming finger, and a bullet ride cut short, played shorter or skipped
// with the same outcome and the same stored values.
#include "RangeScene.h"

#include "shell/GameOptions.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/ScopeZoom.h"
#include "shooting/SwipeRotationGun.h"

#include <gtest/gtest.h>

using shooting_test::RangeScene;

namespace {

struct AimedRange : RangeScene {
    SwipeRotationGun* aim = nullptr;

    AimedRange() {
        aim = rt.createObject("Aim")->addComponent<SwipeRotationGun>();
        aim->targetPlayer = player;
        aim->minX = -60, aim->maxX = 60;
        aim->minY = -60, aim->maxY = 60;
        frames(1);
    }
    // One finger moves (dx, dy) pixels in one frame, away from the crosshair.
    void swipe(pr::Vec2 d) {
        const pr::Vec2 from(400, 300);
        input.pointerDown(0, from);
        frames(1);
        input.pointerMove(0, from + d);
        frames(1);
        input.pointerUp(0, from + d);
        frames(1);
    }
};

// At 1x one frame of 10 pixels turns 2 x 10 x 5 (speed) x 0.02 s = 2 degrees.
TEST(AimOptions, SensitivityScalesAndInversionFlipsTheSwipe) {
    struct Case {
        float sensitivity;
        int inverted;
        float yaw, pitch;  // after a swipe 10 px right and 10 px up
    };
    for (const Case c : {Case{1, 0, 2, -2}, Case{2, 0, 4, -4}, Case{0.5f, 0, 1, -1}, Case{1, 1, 2, 2}}) {
        AimedRange s;
        s.store.setFloat(GameOptions::AimSensitivity, c.sensitivity);
        s.store.setInt(GameOptions::InvertAim, c.inverted);
        const float x0 = s.aim->x, y0 = s.aim->y;
        s.swipe({10, 10});
        EXPECT_NEAR(s.aim->y - y0, c.yaw, 1e-3f) << c.sensitivity << " " << c.inverted;
        EXPECT_NEAR(s.aim->x - x0, c.pitch, 1e-3f) << c.sensitivity << " " << c.inverted;
    }
}

TEST(AimOptions, LiftingTheAimingFingerFiresOnlyWhenChosen) {
    for (int onLift : {0, 1}) {
        AimedRange s;
        s.store.setInt(GameOptions::FireOnLift, onLift);
        const int before = s.shooter->currentMagazineSize;
        s.swipe({30, 0});
        s.seconds(1);
        EXPECT_EQ(s.shooter->currentMagazineSize, before - onLift) << onLift;
        EXPECT_EQ(s.level->leftBullets, s.level->maxBullet - onLift) << onLift;
    }
}

// The final shot over 30 units: the ride, played as chosen, optionally cut by a tap.
struct RideOutcome {
    int framesToArrival = 0;
    int shotBottles = 0;
    int leftBullets = 0;
    int stars = 0;
    bool broken = false;
    pr::PrefMap stored;
};

RideOutcome playRide(int slowMotion, bool tapDuringRide) {
    RangeScene s(1);
    s.store.setInt(GameOptions::SlowMotion, slowMotion);
    const pr::Ref<pr::SceneObject> group = s.ahead("bottle_group", 30);
    s.shooter->minimumSlowMotionDistance = 5;
    s.frames(1);
    s.fire();
    s.frames(3);
    RideOutcome r;
    if (tapDuringRide) {
        s.frames(5);
        s.input.pointerDown(0, {300, 300});
        s.frames(1);
        s.input.pointerUp(0, {300, 300});
        r.framesToArrival = 5;
    }
    for (; r.framesToArrival < 2000 && s.shooter->isShoot; ++r.framesToArrival) s.frames(1);
    s.seconds(1.5f);  // the level completes 1 s after the last bottle
    r.shotBottles = s.level->shotBottles;
    r.leftBullets = s.level->leftBullets;
    r.stars = s.level->levelStars;
    r.broken = !group || group->find("Bottle") == nullptr;
    r.stored = s.store.values();
    r.stored.erase(std::string(GameOptions::SlowMotion));
    return r;
}

TEST(SlowMotionOptions, ATapOrAShorterRideEndsWithTheSameOutcome) {
    const RideOutcome full = playRide(0, false);
    EXPECT_GT(full.framesToArrival, 20);
    EXPECT_EQ(full.shotBottles, 1);
    EXPECT_TRUE(full.broken);
    EXPECT_GT(full.stars, 0);
    struct Case {
        int slowMotion;
        bool tap;
        int mostFrames;
    };
    for (const Case c : {Case{0, true, 7}, Case{1, false, full.framesToArrival / 2}, Case{2, false, 2}}) {
        const RideOutcome r = playRide(c.slowMotion, c.tap);
        EXPECT_LE(r.framesToArrival, c.mostFrames) << c.slowMotion << " " << c.tap;
        EXPECT_EQ(r.shotBottles, full.shotBottles) << c.slowMotion << " " << c.tap;
        EXPECT_EQ(r.leftBullets, full.leftBullets) << c.slowMotion << " " << c.tap;
        EXPECT_EQ(r.stars, full.stars) << c.slowMotion << " " << c.tap;
        EXPECT_TRUE(r.broken) << c.slowMotion << " " << c.tap;
        EXPECT_EQ(r.stored, full.stored) << c.slowMotion << " " << c.tap;
    }
}

} // namespace

namespace {

// The colour-blind-safe crosshair: another shape over a person, the gun's own elsewhere.
TEST(ColourSafeOption, TheCrosshairChangesShapeOverAPerson) {
    struct Case {
        int colourSafe;
        bool atPerson;
        bool barred;
    };
    for (const Case c : {Case{0, true, false}, Case{1, true, true}, Case{1, false, false}}) {
        RangeScene s;
        s.store.setInt(GameOptions::ColourSafe, c.colourSafe);
        pr::SceneObject* cross = s.rt.createObject("CrossHair");
        auto* image = cross->addComponent<pr::ui::Image>();
        s.level->crosHairAnimator = cross->addComponent<pr::Animator>();
        pr::SceneObject* person = pr::instantiate("person_man", &s.level->object());
        person->transform().setPosition({0, 0, 6});
        person->transform().setEulerAngles({0, 180, 0});
        s.player->transform().setEulerAngles({2, c.atPerson ? 0.0f : 40.0f, 0});  // at the chest, or beside
        s.frames(2);
        EXPECT_EQ(image->sprite, c.barred ? ShootingMechanism::kCrossHairOverPerson : s.gun->crossHair)
            << c.colourSafe << " " << c.atPerson;
    }
}

} // namespace

namespace {

// Holding the right mouse button looks through the scope: a 2.5x narrower
// view and an aim that turns 2.5 times slower; letting go eases back.
TEST(ScopeZoomControl, TheRightButtonNarrowsTheViewAndSlowsTheAim) {
    AimedRange s;
    auto* zoom = s.rt.createObject("Hud")->addComponent<ScopeZoom>();
    s.frames(1);
    const float designed = s.aimCamera->fieldOfView;
    s.input.mouseMove({600, 500});
    s.frames(1);
    s.input.mouseButtonDown(1);
    s.seconds(1);
    const float zoomedTan = std::tan(glm::radians(s.aimCamera->fieldOfView) / 2);
    EXPECT_NEAR(zoomedTan, std::tan(glm::radians(designed) / 2) / zoom->magnification, 1e-3f);
    const float y0 = s.aim->y;
    s.input.mouseMove({610, 500});
    s.frames(1);
    EXPECT_NEAR(s.aim->y - y0, 2 / zoom->magnification, 1e-3f);  // 2 degrees unzoomed
    s.input.mouseButtonUp(1);
    s.seconds(1);
    EXPECT_NEAR(s.aimCamera->fieldOfView, designed, 1e-3f);
    EXPECT_FLOAT_EQ(ScopeZoom::aimScale(), 1);
}

} // namespace

namespace {

// A gamepad in a level: the right stick turns the aim like a steady swipe,
// and each pull of the right trigger fires once.
TEST(GamepadInALevel, TheRightStickAimsAndEachTriggerPullFiresOnce) {
    AimedRange s;
    const float y0 = s.aim->y, x0 = s.aim->x;
    s.input.gamepadAxis(pr::GamepadAxis::RightX, 1);
    s.input.gamepadAxis(pr::GamepadAxis::RightY, 0.05f);  // inside the dead zone on its own
    s.frames(1);
    s.input.gamepadAxis(pr::GamepadAxis::RightX, 0);
    s.input.gamepadAxis(pr::GamepadAxis::RightY, 0);
    s.frames(1);
    EXPECT_NEAR(s.aim->y - y0, 2 * 9 * 5 * 0.02f, 1e-3f);  // a 9-pixel swipe in one frame
    EXPECT_LT(s.aim->x - x0, 0);                             // the stick is read whole once past its dead zone

    const int magazine = s.shooter->currentMagazineSize;
    s.input.gamepadAxis(pr::GamepadAxis::RightTrigger, 1);
    s.seconds(1);  // held: one shot only
    EXPECT_EQ(s.shooter->currentMagazineSize, magazine - 1);
    s.input.gamepadAxis(pr::GamepadAxis::RightTrigger, 0.2f);
    s.frames(1);
    s.input.gamepadAxis(pr::GamepadAxis::RightTrigger, 0.8f);
    s.frames(1);
    EXPECT_EQ(s.shooter->currentMagazineSize, magazine - 2);
}

} // namespace

namespace {

// Tilt aiming chosen in the options is on from the level's start, and a tilt turns the aim.
TEST(AimOptions, TiltAimingChosenIsOnFromTheLevelsStart) {
    for (int tilt : {0, 1}) {
        AimedRange s;
        s.store.setInt(GameOptions::TiltAim, tilt);
        s.store.setInt(PlayerPrefHelper::IS_ACCELEROMETER_ON, 1 - tilt);  // a stale value from before
        s.aim->setEnabled(false);  // starts again below, as a level's aim does
        auto* fresh = s.rt.createObject("Aim2")->addComponent<SwipeRotationGun>();
        fresh->targetPlayer = s.player;
        fresh->minX = -60, fresh->maxX = 60, fresh->minY = -60, fresh->maxY = 60;
        s.frames(1);
        EXPECT_EQ(s.store.getInt(PlayerPrefHelper::IS_ACCELEROMETER_ON), tilt) << tilt;
        const float y0 = fresh->y;
        s.input.setTilt({0.1f, 0, -1});
        s.frames(1);
        EXPECT_EQ(fresh->y != y0, tilt == 1) << tilt;
    }
}

} // namespace
