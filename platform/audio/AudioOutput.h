#pragma once
// Where the mixer's sound goes: the sound card, or nowhere at the pace of the
// game. The game calls advance() once a frame with the frame's unscaled time;
// a sound card pulls sound by itself, the silent output renders that much.
#include "platform/audio/Mixer.h"

#include <iostream>
#include <memory>

namespace pr {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual void advance(double seconds) = 0;

    // The sound card, unless headless. When no sound card can be opened (as on
    // a server) one line saying so goes to `log` and the output is silent. The
    // mixer must outlive the output.
    static std::unique_ptr<AudioOutput> open(Mixer& mixer, bool headless, std::ostream& log = std::cerr);
};

} // namespace pr
