#include "targets/MoveToDirection.h"

PR_COMPONENT(MoveToDirection) { t.field("speed", &MoveToDirection::speed); }

// A step per frame, not per second: faster frames move it faster.
void MoveToDirection::update() { transform().translate(speed * transform().forward(), pr::Space::World); }
