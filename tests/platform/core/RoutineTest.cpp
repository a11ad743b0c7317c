/*
 * Checks coroutine routines, delayed calls and the scaled clock by stepping a Runtime in fixed
 * frames and reading counters on a Ticker component. Each routine is created by a Ticker method
 * and handed to startRoutine, after which rt.run resumes it as scaled time passes. Frame counts in
 * the tests are chosen from the step of 0.02 s.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

constexpr float kStep = 0.02f;

class Ticker : public Component {
public:
    int ticks = 0;
    int delayedCalls = 0;
    bool finished = false;

    Routine countEvery(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitSeconds{seconds};
            ++ticks;
        }
        finished = true;
    }
    Routine nested() {
        // The caller resumes only after both inner ticks, so 100 is added on top of 2.
        co_await countEvery(0.05f, 2);
        ticks += 100;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Runtime rt{PRECINCT_FIXTURES_DIR "/core"};
    Ticker* ticker = nullptr;
    void SetUp() override {
        ASSERT_TRUE(rt.scenes().loadBuildList());
        rt.scenes().load("Level");
        // The load is applied in this frame, so LevelRoot can be found only afterwards.
        rt.frame(kStep);
        ticker = rt.find("LevelRoot")->addComponent<Ticker>();
    }
};

TEST_F(RoutineTest, WaitsInScaledSecondsAndFreezesAtTimeScaleZero) {
    ticker->startRoutine(ticker->countEvery(0.1f, 3));
    rt.run(5, kStep);  // 0.1 s
    EXPECT_EQ(ticker->ticks, 1);
    Time::setTimeScale(0);
    rt.run(50, kStep);
    EXPECT_EQ(ticker->ticks, 1);
    Time::setTimeScale(1);
    // Ten steps give 0.2 s, enough for the two remaining waits of 0.1 s. The 50 frozen frames
    // count for nothing.
    rt.run(10, kStep);
    EXPECT_EQ(ticker->ticks, 3);
    EXPECT_TRUE(ticker->finished);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    ticker->startRoutine(ticker->nested());
    // A wait of 0.05 s ends on the third step (0.06 s), so the two ticks fall on frames 3 and 6.
    rt.run(3, kStep);
    EXPECT_EQ(ticker->ticks, 1);
    rt.run(3, kStep);
    EXPECT_EQ(ticker->ticks, 102);
}

TEST_F(RoutineTest, RoutinesEndOnDeactivationWhileDelayedCallsGoOn) {
    ticker->startRoutine(ticker->countEvery(0.1f, 10));
    ticker->invoke([this] { ++ticker->delayedCalls; }, 0.3f);
    rt.run(5, kStep);
    EXPECT_EQ(ticker->ticks, 1);
    ticker->object().setActive(false);
    // The delayed call is due at 0.3 s and 0.1 s has passed, so it falls within these 0.4 s of
    // inactivity.
    rt.run(20, kStep);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_EQ(ticker->delayedCalls, 1);
    ticker->object().setActive(true);  // a stopped routine does not come back
    rt.run(20, kStep);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_EQ(rt.routines().runningCount(), 0);
}

TEST_F(RoutineTest, DelayedCallsFreezeAtTimeScaleZeroAndDieWithTheirObject) {
    ticker->invoke([this] { ++ticker->delayedCalls; }, 0.1f);
    Time::setTimeScale(0);
    rt.run(30, kStep);
    EXPECT_EQ(ticker->delayedCalls, 0);
    Time::setTimeScale(1);
    rt.run(6, kStep);
    EXPECT_EQ(ticker->delayedCalls, 1);

    int calls = 0;
    // Counts in a local variable because the ticker is destroyed with its object and must not be
    // read afterwards.
    ticker->invoke([&calls] { ++calls; }, 0.1f);
    rt.destroy(&ticker->object());
    rt.run(10, kStep);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineTest, DeltaTimeIsScaledAndCapped) {
    rt.frame(1.0f);
    // A frame of 1 s is capped at a third of a second in scaled time, while the unscaled value
    // keeps the full second.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    Time::setTimeScale(0.5f);
    rt.frame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

} // namespace
} // namespace pr
