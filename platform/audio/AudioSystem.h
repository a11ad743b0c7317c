#pragma once
// Sound for the scene: owns the mixer, the synthesised clips and the output,
// and moves a silent output on with the frames. Sources find it through the
// runtime.
#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Runtime.h"

#include <filesystem>
#include <future>
#include <memory>

namespace pr {

class AudioSystem : public System {
public:
    // Clips come from `clipFolder`; headless runs (and machines without a
    // sound device) play silently but keep track of every voice.
    AudioSystem(Runtime& runtime, const std::filesystem::path& clipFolder, bool headless);
    ~AudioSystem() override;

    // The runtime's audio system; a silent one with the content's clips is added on first use.
    static AudioSystem& of(Runtime& runtime);

    Mixer& mixer() { return mixer_; }
    const ClipLibrary& clips() const { return *clips_; }
    std::shared_ptr<const AudioClip> clip(std::string_view name) const;

    void endOfFrame() override;

private:
    Runtime& runtime_;
    Mixer mixer_;
    std::unique_ptr<ClipLibrary> clips_;
    std::unique_ptr<AudioOutput> output_;
    // The sound card being opened beside the first frames (it can take a
    // tenth of a second); the silent output keeps time until it is in.
    std::future<std::unique_ptr<AudioOutput>> opening_;
};

// The global listener: the volume of everything and a pause switch.
struct AudioListener {
    static float volume();
    static void setVolume(float volume);
    static bool pause();
    static void setPause(bool paused);
};

} // namespace pr
