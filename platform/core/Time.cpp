#include "platform/core/Time.h"

#include "platform/core/Runtime.h"

#include <algorithm>

namespace pr {

void Clock::beginFrame(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    unscaledDelta_ = realDelta;
    delta_ = std::min(realDelta, kMaxDelta) * timeScale_;
    time_ += delta_;
    unscaledTime_ += realDelta;
    fixedAccumulator_ += delta_;
    ++frame_;
}

bool Clock::takeFixedStep() {
    // A little slack so that 0.02 s frames take exactly one step despite rounding.
    if (fixedAccumulator_ + 1e-7 < kFixedDelta) return false;
    fixedAccumulator_ -= kFixedDelta;
    return true;
}

// The step slack can leave the accumulator a hair below zero.
double Clock::fixedStepFraction() const { return std::clamp(fixedAccumulator_ / kFixedDelta, 0.0, 1.0); }

namespace {
Clock& clock() {
    static Clock fallback;
    Runtime* rt = Runtime::current();
    return rt ? rt->clock() : fallback;
}
} // namespace

float Time::deltaTime() { return clock().inFixedStep() ? Clock::kFixedDelta : clock().deltaTime(); }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime(); }
double Time::time() { return clock().time(); }
double Time::unscaledTime() { return clock().unscaledTime(); }
float Time::timeScale() { return clock().timeScale(); }
void Time::setTimeScale(float scale) { clock().setTimeScale(scale); }
std::uint64_t Time::frameCount() { return clock().frameCount(); }

} // namespace pr
