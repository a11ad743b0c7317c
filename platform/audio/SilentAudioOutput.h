#pragma once
// Renders the mixer into nothing as game time passes, so voices still start,
// progress and end in headless runs and tests.
#include "platform/audio/AudioOutput.h"

#include <vector>

namespace pr {

class SilentAudioOutput : public AudioOutput {
public:
    explicit SilentAudioOutput(Mixer& mixer) : mixer_(mixer) {}

    void advance(double seconds) override;

private:
    Mixer& mixer_;
    double pendingFrames_ = 0; // the part of a frame not rendered yet
    std::vector<float> scratch_;
};

} // namespace pr
