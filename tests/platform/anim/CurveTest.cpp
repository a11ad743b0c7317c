/*
 * Checks how a Curve turns its keys into values: between keys, outside them and where two share a
 * time. Keys go in by time order, one float per channel, and evaluate fills as many.
 */
#include "platform/anim/Curve.h"

#include <gtest/gtest.h>

namespace pr::anim::test {
namespace {

TEST(CurveTest, InterpolationBetweenKeysAndHoldOutside) {
    struct Row {
        Interpolation interpolation;
        float at, expected;
    };
    // Keys: 0 at t=1, 10 at t=2, 10 at t=3.
    const Row rows[] = {
        {Interpolation::Linear, 0, 0},      {Interpolation::Linear, 1.25f, 2.5f}, {Interpolation::Linear, 2.5f, 10},
        {Interpolation::Linear, 9, 10},     {Interpolation::Step, 1.99f, 0},      {Interpolation::Step, 2, 10},
        {Interpolation::Smooth, 1.5f, 5},   {Interpolation::Smooth, 1.25f, 1.5625f},
    };
    // Smooth at 1.25 is a quarter of the way: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, times 10 is
    // 1.5625.
    for (const Row& r : rows) {
        Curve c(1, r.interpolation);
        for (auto [t, v] : {std::pair{1.0f, 0.0f}, {2.0f, 10.0f}, {3.0f, 10.0f}}) c.addKey(t, &v);
        float out = -1;
        c.evaluate(r.at, &out);
        EXPECT_FLOAT_EQ(out, r.expected) << static_cast<int>(r.interpolation) << " at " << r.at;
    }
}

TEST(CurveTest, KeysAtTheSameTimeJumpAndChannelsMoveTogether) {
    Curve c(2, Interpolation::Linear);
    const float a[] = {0, 100}, b[] = {1, 50}, d[] = {5, 0};
    c.addKey(0, a);
    c.addKey(1, b);
    // Of two keys at one time the later added wins from that time on, so the value jumps from 1 to
    // 5.
    c.addKey(1, d);
    float out[2];
    c.evaluate(0.5f, out);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 75);
    c.evaluate(1, out);
    EXPECT_FLOAT_EQ(out[0], 5);
}

} // namespace
} // namespace pr::anim::test
