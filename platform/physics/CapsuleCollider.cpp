/*
 * Registers the capsule's dimensions and axis as data fields, on top of those from Collider.
 */
#include "platform/physics/CapsuleCollider.h"

namespace pr {

PR_COMPONENT(CapsuleCollider) {
    t.inherits<Collider>();
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

} // namespace pr
