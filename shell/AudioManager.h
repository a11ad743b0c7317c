#pragma once
// Where the shot code and the gas cylinders ask for sound effects; it follows
// the sound switch on its audio source within a frame of any change.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

#include <string>

class AudioManager : public pr::Component {
public:
    pr::Ref<pr::AudioSource> _audioSource;
    bool isMusicOn = true;
    bool isSoundOn = true;

    void playAudioOneShot(const std::string& clip);
    // Plays the clip after `time` scaled seconds (the shell after a shot).
    void playAudioOneShotwithTIme(const std::string& clip, float time);

    void start() override;
    void update() override;

private:
    pr::Routine playAfter(std::string clip, float time);
};
