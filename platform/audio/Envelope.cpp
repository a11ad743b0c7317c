/*
 * Computes a note's level one sample per next() call, from state carried between calls. While the
 * note is held, heldLevel() runs the attack and then the decay; afterwards the last held level is
 * scaled by a fade from 1 to 0, so a note released in mid-attack fades from where it had got to.
 */
#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace pr {

namespace {
// Below e^-10 of its start a decayed note is inaudible.
constexpr double kDecaysUntilSilent = 10;

// A time of 0 gives a step of 1, the whole way in one sample.
double stepOver(double seconds, int sampleRate) { return seconds > 0 ? 1 / (seconds * sampleRate) : 1; }
} // namespace

Envelope::Envelope(const Instrument& instrument, double noteLength, int sampleRate)
    : attackStep_(stepOver(instrument.attack, sampleRate)),
      decayFactor_(instrument.decay > 0 ? std::exp(-1 / (instrument.decay * sampleRate)) : 1),
      sustain_(instrument.sustain), releaseStep_(stepOver(instrument.release, sampleRate)),
      heldSamples_(std::lround(noteLength * sampleRate)) {}

double Envelope::next() {
    if (index_ < heldSamples_) {
        ++index_;
        releaseFrom_ = heldLevel();
        return releaseFrom_;
    }
    fade_ = std::max(0.0, fade_ - releaseStep_);
    return releaseFrom_ * fade_;
}

double Envelope::heldLevel() {
    if (rise_ < 1) {
        const double level = rise_;
        rise_ += attackStep_;
        return level;
    }
    const double level = sustain_ + (1 - sustain_) * decayed_;
    decayed_ *= decayFactor_;
    return level;
}

double Envelope::soundingSeconds(const Instrument& instrument, double noteLength) {
    const double seconds = noteLength + instrument.release;
    // With attack 0.01 and decay 0.1 a five-second note is cut to 1.01 seconds. A decay of 0 never
    // falls, so it is not cut.
    if (instrument.sustain == 0 && instrument.decay > 0) {
        return std::min(seconds, instrument.attack + kDecaysUntilSilent * instrument.decay);
    }
    return seconds;
}

} // namespace pr
