/*
 * Registers the hull's mesh name, points and convex flag as data fields, beside Collider's own.
 */
#include "platform/physics/MeshCollider.h"

namespace pr {

PR_COMPONENT(MeshCollider) {
    t.inherits<Collider>();
    t.field("mesh", &MeshCollider::mesh);
    t.field("points", &MeshCollider::points);
    t.field("convex", &MeshCollider::convex);
}

} // namespace pr
