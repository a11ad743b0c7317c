/*
 * Registers the sphere's radius next to the fields inherited from Collider.
 */
#include "platform/physics/SphereCollider.h"

namespace pr {

PR_COMPONENT(SphereCollider) {
    t.inherits<Collider>();
    t.field("radius", &SphereCollider::radius);
}

} // namespace pr
