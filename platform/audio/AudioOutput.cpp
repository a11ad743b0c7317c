/*
 * Picks the output for a Mixer: the SDL one, or the silent one when headless or when creating the
 * SDL one throws std::runtime_error, which is logged.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SilentAudioOutput.h"

#include <stdexcept>

namespace pr {

std::unique_ptr<AudioOutput> AudioOutput::open(Mixer& mixer, bool headless, std::ostream& log) {
    if (!headless) {
        try {
            return std::make_unique<SdlAudioOutput>(mixer);
        } catch (const std::runtime_error& e) {
            log << "audio: no sound device (" << e.what() << "), playing silently\n";
        }
    }
    return std::make_unique<SilentAudioOutput>(mixer);
}

} // namespace pr
