#include "platform/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pr {

namespace {

// Smooths a unit jump at phase 0 over one sample on each side.
double polyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// Phases here stay below 2, so one subtraction wraps them.
double wrapped(double phase) { return phase >= 1 ? phase - 1 : phase; }

} // namespace

Oscillator::Oscillator(Wave wave, std::uint32_t seed) : wave_(wave), state_(seed * 2654435761u + 1) {
    to_ = random();
}

float Oscillator::next(double cyclesPerSample) {
    const float sample = wave_ == Wave::Noise ? noise(cyclesPerSample) : tone(cyclesPerSample);
    if (wave_ != Wave::Noise) {
        phase_ = wrapped(phase_ + cyclesPerSample);
    }
    return sample;
}

// Every tone but the square starts at zero so a note begins without a click.
float Oscillator::tone(double cyclesPerSample) const {
    const double step = std::clamp(cyclesPerSample, 1e-9, 0.5);
    switch (wave_) {
    case Wave::Sine:
        return float(std::sin(2 * std::numbers::pi * phase_));
    case Wave::Triangle:
        return float(1 - 4 * std::abs(wrapped(phase_ + 0.25) - 0.5));
    case Wave::Saw: {
        const double shifted = wrapped(phase_ + 0.5);
        return float(2 * shifted - 1 - polyBlep(shifted, step));
    }
    case Wave::Square:
        return float((phase_ < 0.5 ? 1 : -1) + polyBlep(phase_, step) - polyBlep(wrapped(phase_ + 0.5), step));
    case Wave::Noise:
        break;
    }
    return 0;
}

float Oscillator::noise(double cyclesPerSample) {
    phase_ += std::min(cyclesPerSample, 1.0);
    if (phase_ >= 1) {
        phase_ -= 1;
        from_ = to_;
        to_ = random();
    }
    return from_ + (to_ - from_) * float(phase_);
}

float Oscillator::random() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1 << 23) - 1;
}

} // namespace pr
