#pragma once
// An ice block that takes several hits; hard collisions wear it down too.
#include "platform/core/Component.h"

class Ice : public pr::Component {
public:
    int iceOneHitPowe = 4;
    float iceTotalPower = 10;
    int iceMinimumStrongPower = 4;

    void hit();
    void onCollisionEnter(const pr::Collision& collision) override;
};
