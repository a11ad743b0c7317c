#include "AnimTestSupport.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

namespace pr::anim::test {
namespace {

TEST(AnimSceneTest, ADataSceneWithAnAnimatorAndTweensLoadsAndRuns) {
    AnimWorld world;
    ASSERT_TRUE(world.rt.scenes().loadBuildList());
    world.rt.scenes().load("Menu");
    world.rt.frame(0);
    SceneObject& door = *world.rt.find("Door");
    SceneObject& fader = *world.rt.find("Fader");
    Animator& animator = *door.getComponent<Animator>();
    AnimProbe& faderProbe = *fader.getComponent<AnimProbe>();
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(faderProbe.color.a, 0);  // the autoplaying fade shows its start

    world.rt.clock().setTimeScale(0);  // a paused game: only the real-time fade moves
    animator.setBool("open", true);
    world.step();
    EXPECT_FLOAT_EQ(faderProbe.color.a, 0.75f);  // outQuad at half-way
    EXPECT_EQ(animator.currentStateName(), "Open");  // transitions need no time to pass
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);

    world.rt.clock().setTimeScale(1);
    world.step(2);
    EXPECT_FLOAT_EQ(door.find("Panel")->transform().localPosition().x, 5);
    EXPECT_FLOAT_EQ(faderProbe.color.a, 1);

    SceneObject& icon = *fader.find("Icon");
    Tween::restartAll(fader, "show");
    EXPECT_EQ(icon.transform().localScale(), Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(faderProbe.color.a, 0);
    world.step(2);  // the scale waits a quarter second, then runs half-way
    EXPECT_EQ(icon.transform().localScale(), Vec3(0.5f, 1, 0.5f));
    EXPECT_TRUE(world.messages.empty()) << world.messages.front();
}

} // namespace
} // namespace pr::anim::test
