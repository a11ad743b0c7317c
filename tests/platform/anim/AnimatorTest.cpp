/*
 * Drives an Animator through the "door" controller and checks playback, events, transitions,
 * clocks, enabling and rebinding. Each test starts with a new world holding a Door object, sets
 * parameters or calls play, steps frames of 0.25 s, then reads the pose from Panel, Badge and the
 * probe. Warnings land in world.messages, so a test can also check that nothing was logged, or how
 * often.
 */
#include "AnimTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <gtest/gtest.h>

namespace pr::anim::test {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // Members initialise in this order and each builds on those above it: the world makes the
    // door, the door gets the animator and yields its probe and children. Reordering them would
    // use objects that do not exist yet.
    AnimWorld world;
    SceneObject& door = world.door();
    Animator& animator = *door.addComponent<Animator>();
    AnimProbe& probe = *door.getComponent<AnimProbe>();
    SceneObject& panel = *door.find("Panel");
    SceneObject& badge = *door.find("Badge");

    // A test may still set another path before its first play or step, as the malformed controller
    // test does.
    void SetUp() override { animator.controllerPath = "door"; }
    // "Open" goes back to "Idle" while the bool is false.
    void playOpen(Animator& a, float normalizedTime = 0) {
        a.setBool("open", true);
        a.play("Open", normalizedTime);
    }
};

TEST_F(AnimatorTest, AClipMovesAChildSwitchesAnotherAndFiresItsEventOnce) {
    playOpen(animator);
    struct Row {
        float x;
        bool badgeOn;
        float alpha;
    };
    // After each 0.25 s frame; Badge is on from 0.5 to 0.75, alpha steps up at 0.5.
    const Row rows[] = {{2.5f, false, 0}, {5, true, 1}, {7.5f, false, 1}, {10, false, 1}, {10, false, 1}};
    // The clip lasts one second, so x grows by 2.5 a frame to 10. The fifth frame lies past the
    // end and must hold the last pose without firing the event again.
    for (const Row& r : rows) {
        world.step();
        SCOPED_TRACE(animator.normalizedTime());
        EXPECT_FLOAT_EQ(panel.transform().localPosition().x, r.x);
        EXPECT_EQ(badge.activeSelf(), r.badgeOn);
        EXPECT_FLOAT_EQ(probe.color.a, r.alpha);
    }
    EXPECT_FLOAT_EQ(probe.offset.x, 4);
    EXPECT_FLOAT_EQ(probe.offset.y, -4);
    EXPECT_EQ(probe.marks, std::vector<int>{7});
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.25f);  // keeps counting past the end
}

TEST_F(AnimatorTest, ALoopingStateWrapsAndFiresItsEventsEachPass) {
    animator.play("Spin");  // the same clip, looping at speed 2
    world.step(5);          // 2.5 s of clip time
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 2.5f);
    // 2.5 passes leave the clip half-way through its third, hence x = 5. The event has already
    // fired in that half pass, which makes three marks.
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, 5);
    EXPECT_EQ(probe.marks, (std::vector<int>{7, 7, 7}));
}

TEST_F(AnimatorTest, TransitionsFollowEveryParameterKindExitTimeAndAnyState) {
    struct Row {
        const char* what;
        std::function<void(Animator&)> act;
        const char* state;
    };
    // The rows run in order on one animator, and each inherits the state and parameters left by
    // the row before, so they cannot be reordered or removed singly. For example, speed 0.75 led
    // to Fast while level was 0; with level at 1 the same speed leaves the state at Idle, and
    // level is still 1 at the end.
    const Row rows[] = {
        {"default state", [](Animator&) {}, "Idle"},
        {"bool true", [](Animator& a) { a.setBool("open", true); }, "Open"},
        {"bool false", [](Animator& a) { a.setBool("open", false); }, "Idle"},
        {"int not yet greater", [](Animator& a) { a.setInteger("level", 2); }, "Idle"},
        {"int greater", [](Animator& a) { a.setInteger("level", 3); }, "Busy"},
        {"int equals", [](Animator& a) { a.setInteger("level", 0); }, "Idle"},
        {"float greater", [](Animator& a) { a.setFloat("speed", 0.75f); }, "Fast"},
        {"float less", [](Animator& a) { a.setFloat("speed", 0.0f); }, "Idle"},
        {"int notEquals blocks", [](Animator& a) { a.setInteger("level", 1); a.setFloat("speed", 0.75f); }, "Idle"},
        {"trigger from Any", [](Animator& a) { a.setTrigger("hit"); }, "Hit"},
        {"exit time not reached", [](Animator&) {}, "Hit"},
        {"exit time reached", [](Animator&) {}, "Idle"},
        {"trigger was consumed", [](Animator& a) { a.setFloat("speed", 0.0f); }, "Idle"},
        {"reset trigger", [](Animator& a) { a.setTrigger("hit"); a.resetTrigger("hit"); }, "Idle"},
    };
    for (const Row& r : rows) {
        r.act(animator);
        world.step();
        EXPECT_EQ(animator.currentStateName(), r.state) << r.what;
    }
    EXPECT_EQ(animator.getInteger("level"), 1);
    EXPECT_FLOAT_EQ(animator.getFloat("speed"), 0);
    EXPECT_FALSE(animator.getBool("open"));
    // The streamed text is evaluated only on failure, so front() is not reached while messages is
    // empty.
    EXPECT_TRUE(world.messages.empty()) << world.messages.front();
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndAnUnknownNameIsOneWarningAndNoChange) {
    playOpen(animator, 0.5f);
    EXPECT_TRUE(animator.isInState("Open"));
    // A frame of zero length applies the pose without moving time: half-way gives x = 5.
    world.step(1, 0);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, 5);
    animator.play("Nowhere");
    animator.setBool("missing", true);
    EXPECT_EQ(animator.currentStateName(), "Open");
    // One warning for the unknown state and one for the unknown parameter.
    ASSERT_EQ(world.messages.size(), 2u);
    EXPECT_TRUE(world.logged("no state \"Nowhere\""));
    EXPECT_TRUE(world.logged("Door\": no bool parameter \"missing\""));
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndTheUpdateModeChoosesTheClock) {
    Animator& unscaled = *world.door().addComponent<Animator>();
    unscaled.controllerPath = "door";
    unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
    for (Animator* a : {&animator, &unscaled}) playOpen(*a);

    animator.speed = 0;
    world.step();
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    animator.speed = 2;
    world.step();
    // The unscaled animator ran at speed 1 through both frames, 0.25 + 0.25. This one stood still
    // for the first and ran at double speed in the second, so both reach 0.5.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(unscaled.normalizedTime(), 0.5f);

    world.rt.clock().setTimeScale(0);
    world.step();
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(unscaled.normalizedTime(), 0.75f);
}

TEST_F(AnimatorTest, EnablingRestartsTheDefaultStateUnlessAskedToKeepIt) {
    animator.setBool("open", true);
    world.step(2);
    ASSERT_EQ(animator.currentStateName(), "Open");
    door.setActive(false);
    door.setActive(true);
    // Checked without a step: enabling alone resets the state and also the parameters.
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FALSE(animator.getBool("open"));

    animator.applyOnEnable = false;
    animator.play("Open", 0.5f);
    door.setActive(false);
    door.setActive(true);
    EXPECT_EQ(animator.currentStateName(), "Open");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, OperationsAreCallableByName) {
    animator.callMethod("play", std::string("Open"));
    EXPECT_EQ(animator.currentStateName(), "Open");
    animator.callMethod("setTrigger", std::string("hit"));
    world.step();
    EXPECT_EQ(animator.currentStateName(), "Hit");
}

TEST_F(AnimatorTest, RebindReachesChildrenAddedLater) {
    playOpen(animator);
    world.rt.destroy(&panel);
    world.step();  // the panel goes at the end of this frame; its curve goes dead, nothing breaks
    SceneObject& newPanel = *world.rt.createObject("Panel", &door);
    world.step();
    // The old binding is not looked up again by name, so a new child called Panel stays still
    // until rebind. Playback time runs on meanwhile: the third frame after play is 0.75, hence 7.5
    // below.
    EXPECT_FLOAT_EQ(newPanel.transform().localPosition().x, 0);
    animator.rebind();
    world.step();
    EXPECT_FLOAT_EQ(newPanel.transform().localPosition().x, 7.5f);
}

TEST_F(AnimatorTest, AMalformedControllerIsReportedOnceAndLeavesTheAnimatorIdle) {
    animator.controllerPath = "broken";
    world.step(3);
    animator.play("A");
    EXPECT_EQ(animator.currentStateName(), "");
    // Three frames and a play call all needed the controller, yet the failed load is logged once.
    ASSERT_EQ(world.messages.size(), 1u);
    EXPECT_EQ(world.messages[0], "anim/broken.controller.json:2: transitions[0].to: unknown state \"B\"");
}

} // namespace
} // namespace pr::anim::test
