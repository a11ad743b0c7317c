#pragma once
// Spawns the selected gun when the level is created, at the player object's
// place, so the shot controller finds it when it starts.
#include "platform/core/Component.h"

class Gun;
class GunManager;

class Player : public pr::Component {
public:
    pr::Ref<GunManager> _gunManager;
    pr::Ref<Gun> gun;

    void awake() override;
};
