/*
 * Evaluates easing curves from a few "in" shapes: out turns one around and inOut joins both
 * halves, so one formula serves several curves. Bounce goes the other way, written as an "out"
 * curve from which the "in" one is derived. applyEase picks the curve and does not clamp t.
 */
#include "platform/anim/Ease.h"

#include <cmath>

namespace pr {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;            // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;

float outBounce(float t) {
    // Four parabolic hops of shrinking height.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    // Each hop starts and ends at 1: n equals d * d, so at t = 1 / d the first hop gives 0.25 +
    // 0.75. top is the low point in its middle.
    auto hop = [&](float centre, float top) { const float x = t - centre / d; return n * x * x + top; };
    if (t < 2 / d) return hop(1.5f, 0.75f);
    if (t < 2.5f / d) return hop(2.25f, 0.9375f);
    return hop(2.625f, 0.984375f);
}

// Mirrors an "in" curve into the matching in-out one.
template <class F>
float inOut(float t, F in) {
    // For inQuad, t = 0.25 gives in(0.5) / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone gives about 0.001 at 0, so the start is pinned to exactly 0.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float inBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float inBounce(float t) { return 1 - outBounce(1 - t); }
float inElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
// The "out" curve is the "in" curve turned around.
template <class F>
float out(float t, F in) {
    return 1 - in(1 - t);
}

} // namespace

float applyEase(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return inQuad(t);
    case Ease::OutQuad: return out(t, inQuad);
    case Ease::InOutQuad: return inOut(t, inQuad);
    case Ease::InCubic: return inCubic(t);
    case Ease::OutCubic: return out(t, inCubic);
    case Ease::InOutCubic: return inOut(t, inCubic);
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return out(t, inSine);
    case Ease::InOutSine: return inOut(t, inSine);
    case Ease::InExpo: return inExpo(t);
    case Ease::OutExpo: return out(t, inExpo);
    case Ease::InOutExpo: return inOut(t, inExpo);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return out(t, inBack);
    // inOut halves the curve it is given, so a larger constant, dipping to about -0.2, is needed
    // to keep the overshoot near the 10% of InBack.
    case Ease::InOutBack:
        return inOut(t, [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); });
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return out(t, inElastic);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(t, inBounce);
    }
    return t;
}

} // namespace pr
