/*
 * Pushes the shell along its own up axis and twists it about its right axis, both scaled by speed
 * and the frame time: 10 at 0.02 s gives 0.2.
 */
#include "targets/BulletShell.h"

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

PR_COMPONENT(BulletShell) {
    t.field("_rigidBody", &BulletShell::_rigidBody);
    t.field("speed", &BulletShell::speed);
}

void BulletShell::start() {
    if (!_rigidBody) return;
    const float dt = pr::Time::deltaTime();
    _rigidBody->addForce(transform().up() * speed * dt, pr::ForceMode::Impulse);
    _rigidBody->addTorque(transform().right() * speed * dt, pr::ForceMode::Force);
}
