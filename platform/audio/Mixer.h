#pragma once
// Plays many clips at once and renders them as one stereo stream.
//
// Each voice plays a clip at a volume and a pitch (a playback-rate factor:
// 2 is an octave up and twice as fast), once or looping. Volume changes and
// stops glide over a few milliseconds so they never click; a stopped voice is
// gone from isPlaying() and voices() at once. The master volume scales
// everything; a voice's pan (-1 left .. +1 right, 0 centred) places it
// between the speakers, the far side fading out as it moves over; while paused the mixer renders silence and every voice keeps its
// place. The sum goes through a soft limiter, so the output stays inside
// [-1, 1] however many voices play.
//
// Every member is safe to call from the game thread while the audio thread
// calls mix().
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pr {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// What one voice is doing, for tests and for a debug view.
struct VoiceState {
    VoiceId id = kNoVoice;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double position = 0; // seconds into the clip
    float pan = 0;
};

class Mixer {
public:
    explicit Mixer(int sampleRate = kDefaultSampleRate);

    int sampleRate() const { return sampleRate_; }

    // kNoVoice when the clip is missing or empty. Volume is clamped to
    // [0, 4], pitch to [1/16, 16].
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume = 1, bool loop = false, float pitch = 1);
    void stop(VoiceId id);
    void stopAll();
    void setVolume(VoiceId id, float volume);
    void setPitch(VoiceId id, float pitch);
    void setPan(VoiceId id, float pan);
    bool isPlaying(VoiceId id) const;
    std::vector<VoiceState> voices() const;

    void setMasterVolume(float volume);
    float masterVolume() const;
    void setPaused(bool paused);
    bool paused() const;
    // Silenced, like paused, but by the program (a window in the background),
    // apart from the game's own pause.
    void setSilenced(bool silenced);
    bool silenced() const;

    // Renders `frames` stereo frames, interleaved left-right, into `out`.
    void mix(float* out, int frames);
    // Moves every voice on by `frames` as mix() would, without rendering:
    // for outputs nobody hears.
    void advance(int frames);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        float gain; // glides towards volume, or towards 0 once stopping
        float pitch;
        bool loop;
        bool stopping = false;
        double position = 0; // in clip samples
        float pan = 0;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    // Adds the voice into mono (and its off-centre part into side); false once it has ended.
    bool render(Voice& voice, float* mono, float* side, int frames) const;
    // Moves the voice on without sound; false once it has ended.
    bool skip(Voice& voice, int frames) const;
    double stepOf(const Voice& voice) const { return voice.pitch * voice.clip->sampleRate / sampleRate_; }

    const int sampleRate_;
    const float glidePerSample_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> mono_;
    std::vector<float> side_;  // right minus left, halved: zero while every voice is centred
    VoiceId nextId_ = 1;
    float masterVolume_ = 1;
    bool paused_ = false;
    bool silenced_ = false;
};

} // namespace pr
