#pragma once
// The game clock. deltaTime is the frame's real time, capped at 1/3 s, times
// the time scale; a time scale of 0 freezes everything that runs on it.
#include <cstdint>

namespace pr {

class Clock {
public:
    static constexpr float kMaxDelta = 1.0f / 3.0f;
    static constexpr float kFixedDelta = 0.02f;
    // Float frame steps add up to slightly less than the decimal total; a
    // wait due within this margin counts as due.
    static constexpr double kDueSlack = 1e-6;

    void beginFrame(float realDelta);
    // Takes one fixed step from the accumulated scaled time; false when none is due.
    bool takeFixedStep();
    // How far the clock stands from the last fixed step towards the next,
    // in [0, 1) once the frame's steps are taken.
    double fixedStepFraction() const;

    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    std::uint64_t frameCount() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }
    void setInFixedStep(bool v) { inFixedStep_ = v; }

private:
    float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
    std::uint64_t frame_ = 0;
    bool inFixedStep_ = false;
};

// Game code reads the clock of the running runtime through this facade.
struct Time {
    static float deltaTime();  // the fixed step while inside a physics step
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return Clock::kFixedDelta; }
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
};

} // namespace pr
