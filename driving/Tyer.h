#pragma once
// A tyre rolling to and fro along the world x axis, turning back every
// `movementChangeTime` seconds.
#include "platform/core/Component.h"

namespace pr {
class Rigidbody;
}

class Tyer : public pr::Component {
public:
    bool isLeftMove = false;
    float force = 5;
    float movementChangeTime = 2;
    pr::Ref<pr::Rigidbody> rigidbody;

    pr::Routine changeDirection();

    void start() override;
    void update() override;
};
