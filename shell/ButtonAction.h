#pragma once
// The click of a menu button, silent while the sound switch is off.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

#include <string>

class ButtonAction : public pr::Component {
public:
    pr::Ref<pr::AudioSource> _audioSource;
    std::string _ClickSound;

    void clickAction();
};
