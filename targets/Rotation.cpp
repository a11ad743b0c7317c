/*
 * Scales the turn by frame time, keeping its rate independent of frame rate.
 */
#include "targets/Rotation.h"

#include "platform/core/Time.h"

PR_COMPONENT(Rotation) { t.field("speed", &Rotation::speed); }

void Rotation::update() { transform().rotate(speed * pr::Time::deltaTime(), pr::Space::Self); }
