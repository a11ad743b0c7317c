#include "targets/Ice.h"

#include "platform/core/Runtime.h"
#include "platform/physics/Collision.h"

PR_COMPONENT(Ice) {
    t.field("iceOneHitPowe", &Ice::iceOneHitPowe);
    t.field("iceTotalPower", &Ice::iceTotalPower);
    t.field("iceMinimumStrongPower", &Ice::iceMinimumStrongPower);
    t.method("hit", &Ice::hit);
}

void Ice::hit() {
    const float left = iceTotalPower - static_cast<float>(iceOneHitPowe);
    if (left <= 0) pr::destroy(&object());
    else iceTotalPower = left;
}

// A collision removes the block as soon as what is left would not survive one more shot.
void Ice::onCollisionEnter(const pr::Collision& collision) {
    const float speed = glm::length(collision.relativeVelocity);
    if (speed <= static_cast<float>(iceMinimumStrongPower)) return;
    iceTotalPower -= speed;
    if (iceTotalPower - static_cast<float>(iceOneHitPowe) <= 0) pr::destroy(&object());
}
