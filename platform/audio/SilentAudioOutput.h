#pragma once
// Moves the mixer's voices on as game time passes, without rendering them,
// so voices still start, progress and end in headless runs and tests.
#include "platform/audio/AudioOutput.h"

namespace pr {

class SilentAudioOutput : public AudioOutput {
public:
    explicit SilentAudioOutput(Mixer& mixer) : mixer_(mixer) {}

    void advance(double seconds) override;

private:
    Mixer& mixer_;
    double pendingFrames_ = 0; // the part of a frame not played yet
};

} // namespace pr
