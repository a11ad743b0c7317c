#pragma once
// The level of one note, sample by sample: a linear attack up to 1, then an
// exponential decay towards the sustain level while the note is held, then a
// linear release to 0 after it ends.
#include "platform/audio/Recipe.h"

namespace pr {

class Envelope {
public:
    Envelope(const Instrument& instrument, double noteLength, int sampleRate);

    double next();

    // How long the note is heard: its length and release, cut short once a
    // decay to silence has made it inaudible.
    static double soundingSeconds(const Instrument& instrument, double noteLength);

private:
    double heldLevel();

    const double attackStep_;
    const double decayFactor_;
    const double sustain_;
    const double releaseStep_;
    const long heldSamples_;
    long index_ = 0;
    double rise_ = 0;
    double decayed_ = 1;
    double releaseFrom_ = 0;
    double fade_ = 1;
};

} // namespace pr
