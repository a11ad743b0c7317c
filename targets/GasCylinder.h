#pragma once
// A gas cylinder that explodes when shot: it throws everything near it
// about and fails the level two seconds later.
#include "platform/core/Component.h"

#include <string>

class AudioManager;
class LevelManager;

class GasCylinder : public pr::Component {
public:
    float ExplosionEfectRadius = 6;
    float power = 600;
    float upForce = 1;
    std::string ExplosionParticalPrefab;  // template path
    pr::Ref<LevelManager> _levelManager;
    std::string explosionAudio;
    pr::Ref<AudioManager> _audioManaegr;

    static constexpr float kFailDelay = 2;
    static constexpr float kRemoveDelay = 3;

    void Explosion();
};
