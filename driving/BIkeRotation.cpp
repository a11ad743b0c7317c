/*
 * Circles the target about the world's vertical axis, one round in 7.2 seconds; without a target
 * it stays put.
 */
#include "driving/BIkeRotation.h"

#include "platform/core/Runtime.h"

PR_COMPONENT(BIkeRotation) {
    t.field("target", &BIkeRotation::target);
}

void BIkeRotation::start() {
    if (!target) target = pr::find("Point");
}

void BIkeRotation::update() {
    if (target)
        transform().rotateAround(target->transform().position(), pr::Vec3(0, 1, 0), kDegreesPerSecond * pr::Time::deltaTime());
}
