/*
 * Keeps a list of voices and sums them into interleaved stereo. The control calls mostly set
 * targets, and mix() then glides each gain, steps each position and drops the voices that have
 * ended. Voices are added into a centre and a side buffer, which are combined into left and right
 * and limited at the end. advance(), and mix() at master volume 0, move the voices with skip()
 * instead of rendering. One mutex guards all of it, so a control call waits while a block is being
 * rendered.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace pr {

namespace {

// The time for a gain change of 1: at 48000 samples a second that is 240 samples, so 1/240 per
// sample. A change of 4 takes four times as long.
constexpr double kGlideSeconds = 0.005;
constexpr float kMaxVolume = 4;
constexpr float kMinPitch = 1.0f / 16;
constexpr float kMaxPitch = 16;
// Below the knee the limiter leaves the signal untouched.
constexpr float kLimiterKnee = 0.8f;

// Non-finite requests fall back to `fallback` instead of poisoning the mix.
float clamped(float value, float low, float high, float fallback) {
    // The test is needed because std::clamp passes NaN through, and one NaN gain would spoil the
    // whole sum.
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

float softLimit(float sample) {
    const float size = std::abs(sample);
    if (size <= kLimiterKnee) {
        return sample;
    }
    const float room = 1 - kLimiterKnee;
    // The curve leaves the knee with slope 1, so there is no corner, and it approaches 1 for large
    // input. A sample of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95.
    return std::copysign(kLimiterKnee + room * std::tanh((size - kLimiterKnee) / room), sample);
}

} // namespace

Mixer::Mixer(int sampleRate)
    : sampleRate_(sampleRate), glidePerSample_(float(1 / (kGlideSeconds * sampleRate))) {}

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float pitch) {
    // The rest of the mixer relies on this check: voices dereference their clip freely, and
    // wrapping a loop divides by its length.
    if (!clip || clip->samples.empty()) {
        return kNoVoice;
    }
    volume = clamped(volume, 0, kMaxVolume, 0);
    std::lock_guard lock(mutex_);
    const VoiceId id = nextId_++;
    // The gain starts at the volume itself, not at 0, so the clip's opening is not softened by a
    // glide.
    voices_.push_back({id, std::move(clip), volume, volume, clamped(pitch, kMinPitch, kMaxPitch, 1), loop});
    return id;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) {
        // The voice stays in the list until its gain has glided to 0; find() already passes over
        // it, so later calls cannot change it.
        voice->stopping = true;
    }
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        voice.stopping = true;
    }
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) {
        voice->volume = clamped(volume, 0, kMaxVolume, voice->volume);
    }
}

void Mixer::setPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) {
        voice->pitch = clamped(pitch, kMinPitch, kMaxPitch, voice->pitch);
    }
}

void Mixer::setPan(VoiceId id, float pan) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) {
        voice->pan = clamped(pan, -1, 1, voice->pan);
    }
}

bool Mixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

std::vector<VoiceState> Mixer::voices() const {
    std::lock_guard lock(mutex_);
    std::vector<VoiceState> states;
    for (const Voice& voice : voices_) {
        if (!voice.stopping) {
            states.push_back({voice.id, voice.clip->name, voice.volume, voice.pitch, voice.loop,
                              voice.position / voice.clip->sampleRate, voice.pan});
        }
    }
    return states;
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = clamped(volume, 0, 1, masterVolume_);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void Mixer::setSilenced(bool silenced) {
    std::lock_guard lock(mutex_);
    silenced_ = silenced;
}

bool Mixer::silenced() const {
    std::lock_guard lock(mutex_);
    return silenced_;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    // Cleared before the early returns, so a paused, silenced or muted mixer still delivers
    // silence rather than old buffer contents.
    std::fill(out, out + 2 * frames, 0.0f);
    if (paused_ || silenced_) {
        return;
    }
    if (masterVolume_ == 0) { // muted: the voices go on, the sum would be silence
        std::erase_if(voices_, [&](Voice& voice) { return !skip(voice, frames); });
        return;
    }
    // assign() reuses the buffer's storage, so memory is allocated only when a block is larger
    // than those before.
    mono_.assign(std::size_t(frames), 0.0f);
    side_.assign(std::size_t(frames), 0.0f);
    // The predicate does the rendering as well. A voice that ends within the block has already
    // added its last samples when it is removed.
    std::erase_if(voices_, [&](Voice& voice) { return !render(voice, mono_.data(), side_.data(), frames); });
    for (int frame = 0; frame < frames; ++frame) {
        const float mid = mono_[std::size_t(frame)];
        const float side = side_[std::size_t(frame)];
        out[2 * frame] = softLimit((mid - side) * masterVolume_);
        out[2 * frame + 1] = softLimit((mid + side) * masterVolume_);
    }
}

void Mixer::advance(int frames) {
    std::lock_guard lock(mutex_);
    if (frames <= 0 || paused_ || silenced_) {
        return;
    }
    std::erase_if(voices_, [&](Voice& voice) { return !skip(voice, frames); });
}

// Takes no lock itself: the caller must hold mutex_, and may use the pointer only until it lets go
// or the list changes.
Mixer::Voice* Mixer::find(VoiceId id) {
    auto found = std::find_if(voices_.begin(), voices_.end(),
                              [id](const Voice& voice) { return voice.id == id && !voice.stopping; });
    return found == voices_.end() ? nullptr : &*found;
}

const Mixer::Voice* Mixer::find(VoiceId id) const { return const_cast<Mixer*>(this)->find(id); }

bool Mixer::render(Voice& voice, float* mono, float* side, int frames) const {
    // Left and right gains min(1, 1 -+ pan) as a centre and a side part.
    const float left = std::min(1.0f, 1 - voice.pan), right = std::min(1.0f, 1 + voice.pan);
    // For pan 0.5 left is 0.5 and right is 1, so mid is 0.75 and side 0.25; mix() gets them back
    // as mid - side and mid + side.
    const float midGain = (left + right) / 2, sideGain = (right - left) / 2;
    const std::vector<float>& samples = voice.clip->samples;
    const double size = double(samples.size());
    const double step = stepOf(voice);
    const float target = voice.stopping ? 0.0f : voice.volume;
    for (int frame = 0; frame < frames; ++frame) {
        // Checked before each read, so the index below lies inside the clip.
        if (voice.position >= size || (voice.stopping && voice.gain == 0)) {
            return false;
        }
        const std::size_t index = std::size_t(voice.position);
        const float fraction = float(voice.position - double(index));
        const bool last = index + 1 == samples.size();
        // The last sample slides towards the first one in a loop and towards silence otherwise, so
        // neither case reads past the end.
        const float next = !last ? samples[index + 1] : voice.loop ? samples[0] : 0.0f;
        // Limiting the difference, rather than adding a fixed step, lands exactly on the target;
        // the stop test above needs a gain of exactly 0.
        voice.gain += std::clamp(target - voice.gain, -glidePerSample_, glidePerSample_);
        const float sample = (samples[index] + (next - samples[index]) * fraction) * voice.gain;
        mono[frame] += sample * midGain;
        if (sideGain != 0) side[frame] += sample * sideGain;
        voice.position += step;
        if (voice.loop && voice.position >= size) {
            // Keeps the overshoot: in a clip of 100 samples position 100.5 becomes 0.5, so loops
            // do not drift. It also copes with a step longer than the clip.
            voice.position = std::fmod(voice.position, size);
        }
    }
    return true;
}

bool Mixer::skip(Voice& voice, int frames) const {
    const double size = double(voice.clip->samples.size());
    const float target = voice.stopping ? 0.0f : voice.volume;
    // The whole block's glide in one go: 48 frames at 48000 a second allow a change of 0.2, so a
    // stopping voice at 0.1 is finished.
    const float glide = glidePerSample_ * float(frames);
    if (voice.stopping && voice.gain <= glide) {
        return false; // faded out within these frames
    }
    voice.gain += std::clamp(target - voice.gain, -glide, glide);
    voice.position += stepOf(voice) * frames;
    if (voice.position < size) {
        return true;
    }
    if (!voice.loop) {
        return false;
    }
    voice.position = std::fmod(voice.position, size);
    return true;
}

} // namespace pr
