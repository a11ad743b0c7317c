/*
 * Turns a scene object's fields into voices of the shared mixer. play() starts the one main voice
 * and playOneShot() adds loose ones, while update() first recomputes distance, pan and doppler in
 * placeInSpace() and then lets syncVoice() pass on the values that differ from those last sent.
 * The volume a voice gets is the product of the field, the mute switch, the spatial gain and the
 * group volume. The group volumes and the loudness ranking are shared by all sources and have no
 * lock.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <functional>

namespace pr {

PR_COMPONENT(AudioSource) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("mute", &AudioSource::mute);
    t.field("spatial", &AudioSource::spatial);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.method("Play", &AudioSource::play);
    t.method("Stop", &AudioSource::stop);
    t.method("PlayOneShot", &AudioSource::PlayOneShotByName);
}

namespace {
AudioSystem* audio() {
    Runtime* rt = Runtime::current();
    return rt ? &AudioSystem::of(*rt) : nullptr;
}

// The loudness a positional voice needs to be among the loudest of the last
// frame; voices report their loudness each frame.
class NearestVoices {
public:
    // The gains reported in one frame set the bar for the next: the first call with a new frame
    // number takes the 12th loudest of the old list as threshold. With 20 voices reported eight
    // fall below it; with 12 or fewer the threshold is 0 and all pass. Equal gains pass together,
    // so ties can let more than 12 through.
    bool keep(float gain, std::uint64_t frame) {
        if (frame != frame_) {
            threshold_ = 0;
            if (int(gains_.size()) > AudioSource::kMaxSpatialVoices) {
                std::nth_element(gains_.begin(), gains_.begin() + (AudioSource::kMaxSpatialVoices - 1), gains_.end(), std::greater<>());
                threshold_ = gains_[AudioSource::kMaxSpatialVoices - 1];
            }
            gains_.clear();
            frame_ = frame;
        }
        gains_.push_back(gain);
        return gain >= threshold_;
    }

private:
    std::vector<float> gains_;
    // Starts at a number no early frame has, so the first call opens a fresh frame.
    std::uint64_t frame_ = ~std::uint64_t(0);
    float threshold_ = 0;
};
NearestVoices nearestVoices;

float musicVolume = 1, effectsVolume = 1;
} // namespace

void AudioSource::setGroupVolumes(float music, float effects) {
    musicVolume = clamp01(music);
    effectsVolume = clamp01(effects);
}

float AudioSource::groupVolume(const std::string& clipName) {
    return clipName.starts_with("music") ? musicVolume : effectsVolume;
}

void AudioSource::play() {
    AudioSystem* a = audio();
    if (!a || !isActiveAndEnabled()) return;
    // Stopping first keeps one main voice per source. It also means that asking for an unknown
    // clip still ends the old sound.
    stop();
    auto c = a->clip(clip);
    if (!c) {
        if (!clip.empty()) logWarning("AudioSource on " + object().name + ": no clip \"" + clip + "\"");
        return;
    }
    // A source started before its first update has no place yet; placing it now gives the voice
    // the right loudness from its first sample.
    if (!positionKnown_) placeInSpace();
    voice_ = a->mixer().play(c, appliedVolume(), loop, appliedPitch());
    sentVolume_ = appliedVolume();
    sentPitch_ = appliedPitch();
    // A new mixer voice is centred, so 0 is what it already has, and syncVoice() sends a pan only
    // when the source is off to one side.
    sentPan_ = 0;
    syncVoice();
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
    if (!positionKnown_) placeInSpace();
    // The group comes from the one-shot's own name, not from the source's clip, hence baseVolume()
    // and not appliedVolume(). These values stay as they are at the start: syncVoice() only
    // follows the main voice.
    const VoiceId shot = a->mixer().play(c, baseVolume() * groupVolume(clipName) * volumeScale, false, appliedPitch());
    if (mix_.pan != 0) a->mixer().setPan(shot, mix_.pan);
    oneShots_.push_back(shot);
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
    if (appliedPitch() != sentPitch_) a->mixer().setPitch(voice_, sentPitch_ = appliedPitch());
    if (mix_.pan != sentPan_) a->mixer().setPan(voice_, sentPan_ = mix_.pan);
}

void AudioSource::setMute(bool m) {
    mute = m;
    // The field keeps its value while muted. With volume 0.8 the voice is sent 0, and unmuting
    // sends 0.8 times the other factors again.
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

void AudioSource::placeInSpace() {
    const ListenerPose* ears = spatial ? SoundListener::current() : nullptr;
    if (!ears) {
        mix_ = SpatialMix{};
        // Forgetting the position makes the velocity start at 0 when a listener returns, instead
        // of turning the distance covered meanwhile into a doppler jump.
        positionKnown_ = false;
        return;
    }
    const Vec3 position = transform().position();
    const float dt = Time::deltaTime();
    const Vec3 velocity = positionKnown_ && dt > 0 ? (position - lastPosition_) / dt : Vec3(0);
    lastPosition_ = position;
    positionKnown_ = true;
    mix_ = spatialise(*ears, position, velocity, minDistance, maxDistance);
    // Only a playing main voice is ranked, so one just being started is not counted until the next
    // update. A voice that misses the threshold gets gain 0 but runs on in the mixer; its real
    // gain is reported again next frame, so it can come back in mid-clip.
    if (isPlaying() && !nearestVoices.keep(mix_.gain * volume, Time::frameCount())) mix_.gain = 0;
}

void AudioSource::update() {
    placeInSpace();
    // Fields changed directly (by data or animation) reach the voice too.
    syncVoice();
    AudioSystem* a = audio();
    if (!a) return;
    std::erase_if(oneShots_, [&](VoiceId v) { return !a->mixer().isPlaying(v); });
}

} // namespace pr
