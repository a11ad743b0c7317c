#pragma once
// Plays the mixer on the default sound device; SDL's audio thread pulls from
// the mixer in its callback.
#include "platform/audio/AudioOutput.h"

#include <SDL2/SDL.h>

namespace pr {

class SdlAudioOutput : public AudioOutput {
public:
    // Throws std::runtime_error with SDL's reason when no device opens.
    explicit SdlAudioOutput(Mixer& mixer);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void advance(double) override {}

private:
    static void pull(void* mixer, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
};

} // namespace pr
