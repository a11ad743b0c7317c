#pragma once
// A sound player on a scene object: one clip that plays, loops and stops,
// plus one-shots of any clip. Disabling the source stops what it plays.
// A `spatial` source is heard from the SoundListener: quieter with distance,
// panned to its side, pitched by the doppler shift, and only the loudest few
// positional voices of a frame sound at all.
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundListener.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace pr {

class AudioSource : public Component {
public:
    std::string clip;  // a clip name from the audio recipes ("shot", "music_menu" ...)
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    bool spatial = false;
    float minDistance = 5;    // metres heard at full volume
    float maxDistance = 150;  // metres beyond which it is silent

    // Positional voices that may sound at once; the quieter ones wait.
    static constexpr int kMaxSpatialVoices = 12;

    // The player's music and effects volumes (0..1) over every source: a
    // clip whose name starts with "music" is music, any other an effect.
    static void setGroupVolumes(float music, float effects);

    void play();
    void stop();
    // Plays a clip once over whatever else the source plays.
    void playOneShot(const std::string& clipName, float volumeScale = 1);
    void PlayOneShotByName(const std::string& clipName) { playOneShot(clipName); }
    bool isPlaying() const;
    void setVolume(float v);
    void setPitch(float p);
    void setMute(bool m);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    VoiceId voice_ = kNoVoice;
    std::vector<VoiceId> oneShots_;
    float sentVolume_ = -1, sentPitch_ = -1, sentPan_ = 0;  // what the voice was last told
    SpatialMix mix_;
    Vec3 lastPosition_{0};
    bool positionKnown_ = false;
    float baseVolume() const { return mute ? 0.0f : volume * mix_.gain; }
    float appliedVolume() const { return baseVolume() * groupVolume(clip); }
    static float groupVolume(const std::string& clipName);
    float appliedPitch() const { return pitch * mix_.pitch; }
    void placeInSpace();
    void syncVoice();
};

} // namespace pr
