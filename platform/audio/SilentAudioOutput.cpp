/*
 * Converts elapsed seconds to whole frames and advances the mixer by them in chunks, carrying the
 * leftover fraction into the next call so that short steps lose no time.
 */
#include "platform/audio/SilentAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace pr {

namespace {
constexpr int kChunkFrames = 1024;
}

void SilentAudioOutput::advance(double seconds) {
    // Written as a negation so that NaN is turned away as well.
    if (!(seconds > 0)) {
        return;
    }
    pendingFrames_ += seconds * mixer_.sampleRate();
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    for (double left = whole; left > 0; left -= kChunkFrames) {
        mixer_.advance(int(std::min<double>(left, kChunkFrames)));
    }
}

} // namespace pr
