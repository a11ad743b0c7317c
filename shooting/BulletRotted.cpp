/*
 * Turns the object about its own z axis, scaled by frame time so the spin does not depend on the
 * frame rate.
 */
#include "shooting/BulletRotted.h"

#include "platform/core/Time.h"

PR_COMPONENT(BulletRotted) { t.field("ratationSpeed", &BulletRotted::ratationSpeed); }

void BulletRotted::update() {
    transform().rotate(pr::Vec3(0, 0, 1), ratationSpeed * 50 * pr::Time::deltaTime(), pr::Space::Self);
}
