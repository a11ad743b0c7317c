/*
 * Opens the default device for stereo float samples at the mixer's rate and lets SDL fetch each
 * buffer from the mixer through pull(). The subsystem is started before the device is opened and
 * stopped after it is closed. The callback holds a plain pointer to the mixer, so the mixer has to
 * outlive this object.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <stdexcept>
#include <string>

namespace pr {

namespace {
constexpr int kCallbackFrames = 1024; // about 23 ms at 44.1 kHz
}

SdlAudioOutput::SdlAudioOutput(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.sampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kCallbackFrames;
    wanted.callback = &SdlAudioOutput::pull;
    wanted.userdata = &mixer;
    // No changes allowed: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        // Copied first, because shutting the subsystem down may change SDL's error text. The
        // destructor does not run when a constructor throws, so the subsystem is released here.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
    // SDL opens devices paused; callbacks start with this call.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::pull(void* mixer, Uint8* stream, int bytes) {
    // A frame is two floats, 8 bytes, so 8192 bytes are 1024 frames.
    const int frames = bytes / int(2 * sizeof(float));
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace pr
