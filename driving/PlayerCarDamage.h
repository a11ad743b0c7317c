#pragma once
// On the player car (tagged "Player"): hands each collision with traffic
// ("AI") or an obstacle to the mission's damage and crash-out rule.
#include "platform/core/Component.h"

class PlayerCarDamage : public pr::Component {
public:
    void onCollisionEnter(const pr::Collision& collision) override;
};
