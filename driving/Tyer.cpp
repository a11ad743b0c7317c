/*
 * Sets a rigidbody's sideways speed every frame while a routine flips the direction on a timer;
 * the two share only isLeftMove.
 */
#include "driving/Tyer.h"

#include "platform/physics/Rigidbody.h"

PR_COMPONENT(Tyer) {
    t.field("isLeftMove", &Tyer::isLeftMove);
    t.field("force", &Tyer::force);
    t.field("movementChangeTime", &Tyer::movementChangeTime);
}

void Tyer::start() {
    rigidbody = getComponent<pr::Rigidbody>();
    startRoutine(changeDirection());
}

void Tyer::update() {
    if (!rigidbody) return;
    pr::Vec3 v = rigidbody->velocity();
    // Only x is replaced, so falling and other motion on y and z carry on. The value of force is
    // used directly as a speed.
    v.x = isLeftMove ? -force : force;
    rigidbody->setVelocity(v);
}

pr::Routine Tyer::changeDirection() {
    for (;;) {
        // Waiting before the flip gives the starting direction a full period too.
        co_await pr::WaitSeconds{movementChangeTime};
        isLeftMove = !isLeftMove;
    }
}
