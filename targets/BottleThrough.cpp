#include "targets/BottleThrough.h"

#include "platform/physics/Rigidbody.h"

PR_COMPONENT(BottleThrough) {
    t.field("rigiBody", &BottleThrough::rigiBody);
    t.field("force", &BottleThrough::force);
}

void BottleThrough::start() {
    if (rigiBody) rigiBody->addForce(force * transform().forward(), pr::ForceMode::Impulse);
}
