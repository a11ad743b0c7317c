#include "PhysicsTestScene.h"

#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace pr::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// Heights after each frame: what the renderer draws.
std::vector<float> drawnHeights(RigidbodyInterpolation mode) {
    PhysicsScene s;
    SceneObject* ball = s.ball("Ball", {0, 50, 0}, 0.5f);
    ball->getComponent<Rigidbody>()->interpolation = mode;
    std::vector<float> heights;
    for (int i = 0; i < 60; ++i) {
        s.rt.frame(kFrame);
        heights.push_back(ball->transform().position().y);
    }
    return heights;
}

TEST(Interpolation, ClockFractionIsTheLeftoverOfTheFixedStep) {
    struct Case {
        float timeScale, delta;
        double fraction;  // after the frame's steps
    };
    const Case frames[] = {
        {1, 0.01f, 0.5}, {1, 0.02f, 0.5}, {1, 0.01f, 0}, {1, 0.05f, 0.5}, {0, 0.3f, 0.5}, {0.5f, 0.02f, 0},
    };
    Clock clock;
    for (const Case& f : frames) {
        clock.setTimeScale(f.timeScale);
        clock.beginFrame(f.delta);
        while (clock.takeFixedStep()) {}
        EXPECT_NEAR(clock.fixedStepFraction(), f.fraction, 1e-5) << f.delta;
    }
}

TEST(Interpolation, FallingBodyMovesSmoothlyEveryFrameOnlyWhenInterpolated) {
    const std::vector<float> smooth = drawnHeights(RigidbodyInterpolation::Interpolate);
    const std::vector<float> stepped = drawnHeights(RigidbodyInterpolation::None);
    // The first step comes in the second frame; from then on the body
    // drops every frame, and once it is under way by nearly the same amount.
    for (size_t i = 2; i < smooth.size(); ++i) {
        const float drop = smooth[i - 1] - smooth[i], previous = smooth[i - 2] - smooth[i - 1];
        ASSERT_GT(drop, 0) << "frame " << i;
        if (i < 10) continue;
        EXPECT_GT(drop / previous, 0.8f) << "frame " << i;
        EXPECT_LT(drop / previous, 1.3f) << "frame " << i;
    }
    // Drawn at most one step behind the simulation (about 10 m/s by then).
    EXPECT_LT(smooth.back() - stepped.back(), 9.81f * 1.2f * 0.02f + 1e-3f);
    EXPECT_GE(smooth.back(), stepped.back());
    int stillFrames = 0;
    for (size_t i = 3; i < stepped.size(); ++i) stillFrames += stepped[i] == stepped[i - 1];
    EXPECT_GE(stillFrames, 8);  // 60 frames against 50 steps a second: one in six has none
}

// Reads its object's height in update, next to the body's simulated height.
class HeightProbe : public Component {
public:
    float seen = 0, simulated = 0;
    void update() override {
        seen = transform().position().y;
        simulated = getComponent<Rigidbody>()->worldCenterOfMass().y;
    }
};

TEST(Interpolation, GameCodeAndLeavingTheWorldSeeTheSteppedPose) {
    PhysicsScene s;
    SceneObject* ball = s.ball("Ball", {0, 50, 0}, 0.5f);
    auto* body = ball->getComponent<Rigidbody>();
    body->interpolation = RigidbodyInterpolation::Interpolate;
    auto* probe = ball->addComponent<HeightProbe>();
    for (int i = 0; i < 20; ++i) {
        s.rt.frame(kFrame);
        EXPECT_EQ(probe->seen, probe->simulated) << "frame " << i;
    }
    const float stepped = body->worldCenterOfMass().y;
    ASSERT_NE(ball->transform().position().y, stepped);  // drawn between steps
    body->setEnabled(false);
    EXPECT_EQ(ball->transform().position().y, stepped);
}

// Puts its object at `target` in update on the frame given.
class Mover : public Component {
public:
    int atFrame = -1, frame = 0;
    Vec3 target{0};
    void update() override {
        if (frame++ == atFrame) transform().setPosition(target);
    }
};

TEST(Interpolation, PoseSetByGameCodeWins) {
    enum class When { BetweenFrames, InUpdate };
    struct Case {
        When when;
        bool kinematic;
    };
    const Vec3 target{5, 20, 0};
    for (const Case c : {Case{When::BetweenFrames, false}, Case{When::InUpdate, false}, Case{When::InUpdate, true}}) {
        PhysicsScene s;
        SceneObject* ball = s.ball("Ball", {0, 50, 0}, 0.5f);
        auto* body = ball->getComponent<Rigidbody>();
        body->interpolation = RigidbodyInterpolation::Interpolate;
        body->isKinematic = c.kinematic;
        auto* mover = ball->addComponent<Mover>();
        mover->target = target;
        s.rt.run(10, kFrame);
        if (c.when == When::BetweenFrames) ball->transform().setPosition(target);
        else mover->atFrame = 10;
        s.rt.frame(kFrame);
        if (c.when == When::InUpdate) {
            EXPECT_EQ(ball->transform().position(), target) << c.kinematic;
        }
        s.rt.run(3, kFrame);
        // The body went there and, if dynamic, falls on from there.
        const Vec3 drawn = ball->transform().position(), simulated = body->worldCenterOfMass();
        EXPECT_FLOAT_EQ(drawn.x, 5) << c.kinematic;
        EXPECT_NEAR(simulated.y, 20, 0.2f) << c.kinematic;
        EXPECT_LE(drawn.y, 20) << c.kinematic;
        EXPECT_GE(drawn.y, simulated.y) << c.kinematic;
    }
}

TEST(Interpolation, BodyStaysStillWhenTimeStopsOrItSleeps) {
    PhysicsScene s;
    s.floor();
    // Under a turned holder, so putting the stepped pose back rounds.
    SceneObject* holder = s.rt.createObject("Holder");
    holder->transform().setPosition({0.3f, 0.1f, 0.7f});
    holder->transform().setEulerAngles({0, 33, 0});
    SceneObject* box = s.box("Box", {0, 2, 0}, Vec3(1), 1, holder);
    box->transform().setEulerAngles({10, 20, 30});  // lands on an edge and tumbles
    auto* body = box->getComponent<Rigidbody>();
    body->interpolation = RigidbodyInterpolation::Interpolate;
    auto drawnPoseAfterFrames = [&](int frames, float delta) {
        s.rt.run(frames, delta);
        return std::pair{box->transform().position(), box->transform().rotation()};
    };

    drawnPoseAfterFrames(10, kFrame);
    Time::setTimeScale(0);
    const auto frozen = drawnPoseAfterFrames(1, kFrame);
    EXPECT_EQ(drawnPoseAfterFrames(10, kFrame), frozen);
    Time::setTimeScale(1);

    for (int i = 0; i < 600 && !body->isSleeping(); ++i) s.rt.frame(kFrame);
    ASSERT_TRUE(body->isSleeping());
    const auto resting = drawnPoseAfterFrames(1, kFrame);
    EXPECT_EQ(drawnPoseAfterFrames(30, kFrame), resting);
    EXPECT_NEAR(resting.first.y, 0.5f, 0.05f);
    EXPECT_NE(resting, frozen);
}

} // namespace
} // namespace pr::test
