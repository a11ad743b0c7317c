/*
 * Checks the ease functions and the Tween component: playback control, delay and loops, property
 * names, clocks, selection by id, one-off tweens and bad set-ups. Each test builds an object with
 * an AnimProbe, configures tweens on it through the tween() helper, steps the world in frames of
 * 0.25 s and reads the probe or transform. A tween lasts one second unless told otherwise, so four
 * steps make one pass.
 */
#include "AnimTestSupport.h"

#include "platform/anim/Tween.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

namespace pr::anim::test {
namespace {

class TweenTest : public ::testing::Test {
protected:
    AnimWorld world;
    SceneObject& object = *world.rt.createObject("Widget");
    AnimProbe& probe = *object.addComponent<AnimProbe>();

    // Added unconfigured, so its enable does nothing; then set up and restarted.
    Tween& tween(const std::string& property, TweenValue from, TweenValue to, const std::string& target = "") {
        Tween& t = *object.addComponent<Tween>();
        t.target = target;
        t.property = property;
        t.fromValue = from;
        t.toValue = to;
        t.restart();
        return t;
    }
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on the enum starting at 0 without gaps and on InOutBounce being its last value; an
    // ease added after it would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(applyEase(static_cast<Ease>(e), 0), 0, 1e-5) << EnumNames<Ease>::names[static_cast<size_t>(e)];
        EXPECT_NEAR(applyEase(static_cast<Ease>(e), 1), 1, 1e-5) << EnumNames<Ease>::names[static_cast<size_t>(e)];
    }
    EXPECT_FLOAT_EQ(applyEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(applyEase(Ease::OutQuad, 0.5f), 0.75f);
    // The first half is 2 * 0.25^2 = 0.125; the second mirrors it, 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(applyEase(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(applyEase(Ease::InOutQuad, 0.75f), 0.875f);
    EXPECT_GT(applyEase(Ease::OutBack, 0.7f), 1.0f);  // overshoots, then settles
    EXPECT_LT(applyEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_NEAR(applyEase(Ease::OutBounce, 1 / 2.75f), 1, 1e-5);  // the first hop lands
}

TEST_F(TweenTest, AFieldMovesFromToWithItsEaseThenStops) {
    Tween& t = tween("AnimProbe.level", 2, 10);
    t.ease = Ease::InQuad;
    EXPECT_FLOAT_EQ(probe.level, 2);  // the start shows at once
    world.step(2);
    // Half the time gives InQuad 0.5^2 = 0.25 of the distance of 8, so the level is 4.
    EXPECT_FLOAT_EQ(probe.level, 2 + 8 * 0.25f);
    world.step(2);
    EXPECT_FLOAT_EQ(probe.level, 10);
    EXPECT_FALSE(t.isPlaying());
    world.step();
    EXPECT_FLOAT_EQ(probe.level, 10);
}

TEST_F(TweenTest, RestartReplaysAndPlayBackwardsReturnsToTheStart) {
    Tween& t = tween("AnimProbe.offset", Vec2(0, 0), Vec2(8, -8));
    world.step(4);
    t.restart();
    EXPECT_FLOAT_EQ(probe.offset.x, 0);
    EXPECT_TRUE(t.isPlaying());
    world.step(3);
    EXPECT_FLOAT_EQ(probe.offset.x, 6);
    // Reverses from the current point, not from the end: 0.75 of the way drops to 0.5 in one step,
    // which is 4. The five steps after that are more than needed, and the value stops at the
    // start.
    t.playBackwards();
    world.step();
    EXPECT_FLOAT_EQ(probe.offset.x, 4);
    EXPECT_FLOAT_EQ(probe.offset.y, -4);
    world.step(5);
    EXPECT_FLOAT_EQ(probe.offset.x, 0);
    EXPECT_FALSE(t.isPlaying());
    t.playForward();
    world.step(2);
    EXPECT_FLOAT_EQ(probe.offset.x, 4);
    t.pause();
    world.step(2);
    EXPECT_FLOAT_EQ(probe.offset.x, 4);
    // Jumps to the end value even though the tween is paused.
    t.complete();
    EXPECT_FLOAT_EQ(probe.offset.x, 8);
}

TEST_F(TweenTest, DelayLoopsAndYoyo) {
    Tween& t = tween("AnimProbe.level", 0, 1);
    t.delay = 0.5f;
    t.loops = 3;
    t.loopType = LoopType::Yoyo;
    t.restart();
    world.step(2);
    EXPECT_FLOAT_EQ(probe.level, 0);
    world.step(6);  // there, and half-way back
    EXPECT_FLOAT_EQ(probe.level, 0.5f);
    // Three yoyo passes take 3 s after the delay of 0.5 s, 14 steps in all. An odd number of
    // passes ends at the "to" value.
    world.step(6);  // back, then all the way there again
    EXPECT_FLOAT_EQ(probe.level, 1);
    EXPECT_FALSE(t.isPlaying());

    // -1 repeats without end: 41 steps are 10.25 passes, and Restart begins each at 0, which
    // leaves 0.25.
    t.loops = -1;
    t.loopType = LoopType::Restart;
    t.delay = 0;
    t.restart();
    world.step(41);  // ten passes and a quarter
    EXPECT_TRUE(t.isPlaying());
    EXPECT_FLOAT_EQ(probe.level, 0.25f);
}

TEST_F(TweenTest, ShortNamesPickTheWidgetPropertyAndASingleNumberFillsEveryChannel) {
    // Has to exist before the scale tween is started, since a target name without a matching child
    // is a warning and leaves the tween idle.
    SceneObject& icon = *world.rt.createObject("Icon", &object);
    Tween& position = tween("position", TweenValue(), Vec3(3, 0, 0));
    tween("scale", 0, 2, "Icon");
    Tween& alpha = tween("alpha", 1, 0.5f);
    world.step(4);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 3);
    EXPECT_EQ(icon.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_FLOAT_EQ(probe.color.a, 0.5f);  // the probe has a "color": its alpha fades
    EXPECT_FLOAT_EQ(probe.color.r, 1);
    EXPECT_FALSE(position.isPlaying() || alpha.isPlaying());
}

TEST_F(TweenTest, IgnoreTimeScaleRunsOnRealTime) {
    Tween& scaled = tween("AnimProbe.level", 0, 1);
    Tween& real = tween("AnimProbe.count", 0, 4);
    // Set after the start and still in time, as no frame has passed. The int field then follows
    // real time: half of 0 to 4 is 2.
    real.ignoreTimeScale = true;
    world.rt.clock().setTimeScale(0);
    world.step(2);
    EXPECT_FLOAT_EQ(probe.level, 0);
    EXPECT_EQ(probe.count, 2);
    EXPECT_TRUE(scaled.isPlaying());
}

TEST_F(TweenTest, RestartAllAndPlayBackwardsAllPickTweensById) {
    SceneObject& child = *world.rt.createObject("Child", &object);
    AnimProbe& childProbe = *child.addComponent<AnimProbe>();
    Tween& mine = tween("AnimProbe.level", 0, 1);
    mine.id = "show";
    Tween& other = tween("AnimProbe.count", 0, 4);
    other.id = "hide";
    // Not started here, unlike those from the helper; restartAll below is what first sets it
    // going.
    Tween& inChild = *child.addComponent<Tween>();
    inChild.id = "show";
    inChild.property = "AnimProbe.level";
    inChild.toValue = 1;
    // Brings both tweens on the object to their end, so that afterwards "hide" is idle and its
    // count stays at 4 while only "show" is replayed, on the object and its child alike.
    world.step(4);

    Tween::restartAll(object, "show");
    EXPECT_TRUE(mine.isPlaying());
    EXPECT_TRUE(inChild.isPlaying());
    EXPECT_FALSE(other.isPlaying());
    world.step(2);
    EXPECT_FLOAT_EQ(childProbe.level, 0.5f);
    Tween::playBackwardsAll(object, "show");
    world.step(2);
    EXPECT_FLOAT_EQ(probe.level, 0);
    EXPECT_FLOAT_EQ(childProbe.level, 0);
    EXPECT_EQ(probe.count, 4);
}

TEST_F(TweenTest, AOneOffTweenDrivesAComponentFieldAndRemovesItself) {
    probe.offset = Vec2(2, 2);
    bool done = false;
    // Starts from the value the field holds now, (2, 2), so half of the 0.5 s gives (4, 6). The
    // tween removes itself when done, and t must not be used after that.
    Tween* t = Tween::to(probe, "offset", Vec2(6, 10), 0.5f);
    ASSERT_NE(t, nullptr);
    t->onComplete = [&] { done = true; };
    world.step();
    EXPECT_EQ(probe.offset, Vec2(4, 6));
    world.step();
    EXPECT_EQ(probe.offset, Vec2(6, 10));
    EXPECT_TRUE(done);
    EXPECT_EQ(object.getComponent<Tween>(), nullptr);

    EXPECT_EQ(Tween::to(probe, "marks", 1, 1), nullptr);
    EXPECT_TRUE(world.logged("AnimProbe has no field \"marks\""));
}

TEST_F(TweenTest, ABadSetUpIsAWarningAndTheTweenStaysIdle) {
    Tween& wrongCount = tween("AnimProbe.offset", TweenValue(), Vec3(1, 2, 3));
    EXPECT_FALSE(wrongCount.isPlaying());
    EXPECT_TRUE(world.logged("Widget\": \"from\" and \"to\" need 1 or 2 values for AnimProbe.offset (got 0 and 3)"));
    Tween& lost = tween("AnimProbe.level", 0, 1, "Nobody");
    // The helper has already started this tween once. The second failed start adds no message, so
    // two bad tweens give two warnings in total.
    lost.restart();  // reported once
    world.step();
    EXPECT_FALSE(lost.isPlaying());
    EXPECT_EQ(world.messages.size(), 2u);
    EXPECT_TRUE(world.logged("Tween on \"Widget\": no child \"Nobody\""));
}

} // namespace
} // namespace pr::anim::test
