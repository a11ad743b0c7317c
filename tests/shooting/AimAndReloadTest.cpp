// Swipe aiming (the drag lock, two fingers, yaw ranges across 0/360), the
// magazine icon's reload line and animations, and the one-time hint.
#include "RangeScene.h"

#include "platform/audio/AudioSource.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/SwipeRotationGun.h"
#include "shooting/TutorialReload.h"

#include <gtest/gtest.h>

using shooting_test::RangeScene;

namespace {

struct Aim : RangeScene {
    SwipeRotationGun* aim = nullptr;

    Aim(float startYaw, float minY, float maxY, bool freeY = false) {
        player->transform().setEulerAngles({5, startYaw, 0});
        aim = rt.createObject("Aim")->addComponent<SwipeRotationGun>();
        aim->targetPlayer = player;
        aim->minX = -20, aim->maxX = 30;
        aim->minY = minY, aim->maxY = maxY;
        aim->isFreeMoveY = freeY;
        frames(1);
    }
    // Fingers go down, then each moves `dx` pixels in one frame.
    void swipe(std::initializer_list<int> fingers, float dx) {
        for (int f : fingers) input.pointerDown(f, {600.0f + 200 * f, 500});
        frames(1);
        for (int f : fingers) input.pointerMove(f, {600.0f + 200 * f + dx, 500});
        frames(1);
        for (int f : fingers) input.pointerUp(f, {600.0f + 200 * f + dx, 500});
        frames(1);
    }
};

// One frame of 10 pixels: 2 x 10 x 5 (speed) x 0.02 s = 2 degrees.
TEST(SwipeAim, TurnsByTheSwipeTwiceForTwoFingersAndNotWhileReloading) {
    {
        Aim s(0, -60, 60);
        s.swipe({0}, 10);
        EXPECT_NEAR(s.aim->y, 2, 1e-4f);
        s.swipe({0, 1}, 10);
        EXPECT_NEAR(s.aim->y, 6, 1e-4f);
    }
    // Dragging the icon, and the rest of that drag once it has reloaded at the line.
    for (bool reloaded : {false, true}) {
        Aim s(0, -60, 60);
        s.magazineIcon->isDraging = !reloaded;
        s.magazineIcon->isFingerOnIcon = true;
        s.swipe({0}, 10);
        EXPECT_FLOAT_EQ(s.aim->y, 0) << reloaded;
    }
}

TEST(SwipeAim, MouseMovedWithTheRightButtonHeldTurnsTheAim) {
    Aim s(0, -60, 60);
    s.input.mouseMove({600, 500});
    s.frames(1);
    s.input.mouseButtonDown(1);
    s.frames(1);
    s.input.mouseMove({610, 500});
    s.frames(1);
    s.input.mouseButtonUp(1);
    s.input.mouseMove({700, 500});
    s.frames(1);
    EXPECT_NEAR(s.aim->y, 2, 1e-3f);
}

TEST(SwipeAim, YawRangesAcrossZero) {
    {
        Aim s(10, 300, 60);  // 300..60 becomes 300..420
        EXPECT_TRUE(s.aim->isMinisMax);
        EXPECT_FLOAT_EQ(s.aim->maxY, 420);
        EXPECT_NEAR(s.aim->y, 370, 1e-3f);
        s.swipe({0}, -10);
        EXPECT_NEAR(s.aim->y, 368, 1e-3f);
        s.seconds(1);
        EXPECT_NEAR(s.player->transform().eulerAngles().y, 8, 0.05f);
    }
    {
        Aim s(330, 300, 60);  // already in [300, 360): 690, clamped at the first swipe
        s.swipe({0}, -10);
        EXPECT_FLOAT_EQ(s.aim->y, 420);
    }
    {
        Aim s(359, 0, 360, true);  // a free yaw wraps past 360 to 0
        s.swipe({0}, 10);
        EXPECT_FLOAT_EQ(s.aim->y, 0);
    }
}

TEST(MagazineIcon, ReloadsWhenDraggedToTheLine) {
    RangeScene s;
    pr::SceneObject* sound = s.rt.createObject("AudioManger");
    sound->addComponent<pr::AudioSource>()->clip = "reload";
    s.magazineIcon->start();  // finds the sound source made after it
    s.fire();
    s.frames(1);

    s.magazineIcon->BegainDrag();
    s.magazineIcon->drag(401);
    EXPECT_TRUE(s.magazineIcon->isDraging);
    EXPECT_LE(s.shooter->currentRelodingTime, 0);
    s.magazineIcon->drag(400);
    EXPECT_FALSE(s.magazineIcon->isDraging);
    EXPECT_GT(s.shooter->currentRelodingTime, 0);
    EXPECT_EQ(s.magazineIcon->rTransform->anchoredPosition, pr::Vec2(s.magazineIcon->startPostion));
    EXPECT_TRUE(s.magazineIcon->_audio->isPlaying());

    s.seconds(2.1f);
    s.magazineIcon->_audio->stop();
    s.magazineIcon->endDrag();  // no drag in progress
    EXPECT_FALSE(s.magazineIcon->_audio->isPlaying());
    s.magazineIcon->BegainDrag();
    s.magazineIcon->endDrag();  // a full magazine: the sound, but no reload
    EXPECT_TRUE(s.magazineIcon->_audio->isPlaying());
    EXPECT_LE(s.shooter->currentRelodingTime, 0);
}

TEST(MagazineIcon, EmptyAnimationOncePerEmptySpell) {
    RangeScene s;
    s.shooter->currentMagazineSize = 0;
    s.frames(1);
    EXPECT_TRUE(s.magazineIcon->isReloadingAnimationPlay);
    EXPECT_TRUE(s.magazineIcon->reloadingAnimator->isInState("ReloadIcon"));
    s.magazineIcon->ReloadFocus();
    s.frames(1);  // not restarted every frame
    EXPECT_TRUE(s.magazineIcon->reloadingAnimator->isInState("FocusOnReloading"));
    s.shooter->currentMagazineSize = 5;
    s.seconds(1);
    EXPECT_FALSE(s.magazineIcon->isReloadingAnimationPlay);
    EXPECT_TRUE(s.magazineIcon->reloadingAnimator->isInState("StartMenu"));
}

TutorialReload* addHint(RangeScene& s) {
    pr::SceneObject* hint = s.rt.createObject("Hint");
    auto* t = hint->addComponent<TutorialReload>();
    t->_reloadGun = s.magazineIcon;
    t->tutorialImage = hint->addComponent<pr::ui::Image>();
    return t;
}

TEST(ReloadHint, ShownOnceUntilTheFirstReload) {
    // A reload drag that starts, and R, which reloads without a drag.
    for (const bool byKey : {false, true}) {
        RangeScene s;
        pr::Ref<TutorialReload> hint = addHint(s);
        s.frames(1);
        EXPECT_FALSE(hint->tutorialImage->enabled());
        s.shooter->currentMagazineSize = 0;
        s.frames(2);
        EXPECT_TRUE(hint->tutorialImage->enabled());
        if (byKey) s.input.keyDown(pr::Key::R);
        else s.magazineIcon->BegainDrag();
        s.frames(2);
        EXPECT_FALSE(hint) << (byKey ? "R" : "drag");
        EXPECT_TRUE(PlayerPrefHelper::isTutorialDone());
    }
    {
        RangeScene s;
        PlayerPrefHelper::setTutorialDone();
        pr::Ref<TutorialReload> hint = addHint(s);
        s.frames(2);
        EXPECT_FALSE(hint);
    }
}

} // namespace
