#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace pr {

PR_COMPONENT(AudioSource) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("mute", &AudioSource::mute);
    t.method("Play", &AudioSource::play);
    t.method("Stop", &AudioSource::stop);
    t.method("PlayOneShot", &AudioSource::PlayOneShotByName);
}

namespace {
AudioSystem* audio() {
    Runtime* rt = Runtime::current();
    return rt ? &AudioSystem::of(*rt) : nullptr;
}
} // namespace

void AudioSource::play() {
    AudioSystem* a = audio();
    if (!a || !isActiveAndEnabled()) return;
    stop();
    auto c = a->clip(clip);
    if (!c) {
        if (!clip.empty()) logWarning("AudioSource on " + object().name + ": no clip \"" + clip + "\"");
        return;
    }
    voice_ = a->mixer().play(c, appliedVolume(), loop, pitch);
    sentVolume_ = appliedVolume();
    sentPitch_ = pitch;
}

void AudioSource::stop() {
    if (AudioSystem* a = audio(); a && voice_ != kNoVoice) a->mixer().stop(voice_);
    voice_ = kNoVoice;
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    AudioSystem* a = audio();
    if (!a || !isActiveAndEnabled()) return;
    auto c = a->clip(clipName);
    if (!c) {
        logWarning("AudioSource on " + object().name + ": no clip \"" + clipName + "\"");
        return;
    }
    oneShots_.push_back(a->mixer().play(c, appliedVolume() * volumeScale, false, pitch));
}

bool AudioSource::isPlaying() const {
    AudioSystem* a = audio();
    return a && voice_ != kNoVoice && a->mixer().isPlaying(voice_);
}

void AudioSource::setVolume(float v) {
    volume = v;
    syncVoice();
}

void AudioSource::setPitch(float p) {
    pitch = p;
    syncVoice();
}

// Tells the voice only what changed, so an unchanged source costs the mixer nothing.
void AudioSource::syncVoice() {
    AudioSystem* a = audio();
    if (!a || voice_ == kNoVoice) return;
    if (appliedVolume() != sentVolume_) a->mixer().setVolume(voice_, sentVolume_ = appliedVolume());
    if (pitch != sentPitch_) a->mixer().setPitch(voice_, sentPitch_ = pitch);
}

void AudioSource::setMute(bool m) {
    mute = m;
    setVolume(volume);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    if (AudioSystem* a = audio())
        for (VoiceId v : oneShots_) a->mixer().stop(v);
    oneShots_.clear();
}

void AudioSource::update() {
    // Fields changed directly (by data or animation) reach the voice too.
    syncVoice();
    AudioSystem* a = audio();
    if (!a) return;
    std::erase_if(oneShots_, [&](VoiceId v) { return !a->mixer().isPlaying(v); });
}

} // namespace pr
