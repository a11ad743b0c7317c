#pragma once
// One oscillator of a recipe wave. Saw and square are band-limited at their
// jumps (polyBLEP) so high notes do not alias into hiss. Noise picks a new
// random value "freq" times a second and slides linearly between them: at the
// sample rate it is white, far below it a rumble.
#include "platform/audio/Recipe.h"

#include <cstdint>

namespace pr {

class Oscillator {
public:
    Oscillator(Wave wave, std::uint32_t seed);

    // The next sample in [-1, 1]; cyclesPerSample is frequency / sample rate,
    // below 0.5 for a tone (higher tones cannot be sampled).
    float next(double cyclesPerSample);

private:
    float tone(double cyclesPerSample) const;
    float noise(double cyclesPerSample);
    float random();

    Wave wave_;
    double phase_ = 0;
    std::uint32_t state_;
    float from_ = 0;
    float to_;
};

} // namespace pr
