/*
 * Starts on a silent output and swaps in the sound card once a background task has opened it.
 * endOfFrame() makes that swap and then advances whichever output is current, so game time drives
 * the silent one. The AudioListener functions act on the mixer of the current runtime and report
 * full volume and no pause when there is none.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/core/Log.h"

#include <chrono>

namespace pr {

AudioSystem::AudioSystem(Runtime& runtime, const std::filesystem::path& clipFolder, bool headless)
    : runtime_(runtime), clips_(std::make_unique<ClipLibrary>(clipFolder, mixer_.sampleRate())) {
    for (const std::string& e : clips_->errors()) logError(e);
    output_ = AudioOutput::open(mixer_, true);
    // The task uses this object's mixer from another thread, which is why the destructor waits for
    // it.
    if (!headless) opening_ = std::async(std::launch::async, [this] { return AudioOutput::open(mixer_, false); });
}

AudioSystem::~AudioSystem() {
    if (opening_.valid()) opening_.get();  // a card opened late closes here, before the mixer goes
    output_.reset();  // the device thread stops before the mixer goes
}

AudioSystem& AudioSystem::of(Runtime& runtime) {
    if (AudioSystem* s = runtime.system<AudioSystem>()) return *s;
    auto s = std::make_unique<AudioSystem>(runtime, std::filesystem::path(runtime.contentDir()) / "audio", true);
    return static_cast<AudioSystem&>(runtime.addSystem(std::move(s)));
}

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name) const { return clips_->get(name); }

void AudioSystem::endOfFrame() {
    // A wait of zero seconds only polls, so the frame is not held up. get() leaves the future
    // invalid, so the swap happens once.
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        output_ = opening_.get();
    output_->advance(runtime_.clock().unscaledDeltaTime());
}

namespace {
Mixer* currentMixer() {
    Runtime* rt = Runtime::current();
    return rt ? &AudioSystem::of(*rt).mixer() : nullptr;
}
} // namespace

float AudioListener::volume() { return currentMixer() ? currentMixer()->masterVolume() : 1.0f; }
void AudioListener::setVolume(float v) {
    if (Mixer* m = currentMixer()) m->setMasterVolume(v);
}
bool AudioListener::pause() { return currentMixer() && currentMixer()->paused(); }
void AudioListener::setPause(bool p) {
    if (Mixer* m = currentMixer()) m->setPaused(p);
}

} // namespace pr
