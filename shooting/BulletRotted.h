#pragma once
// Spins the ride's bullet about its flight axis.
#include "platform/core/Component.h"

class BulletRotted : public pr::Component {
public:
    float ratationSpeed = 10;

    void update() override;
};
