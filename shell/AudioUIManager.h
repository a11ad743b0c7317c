#pragma once
// A confirmation sound for menu actions; it plays whatever the sound switch says.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

#include <string>

class AudioUIManager : public pr::Component {
public:
    pr::Ref<pr::AudioSource> audioSource;
    std::string uiSetClip;

    void playUISetAudio();
};
