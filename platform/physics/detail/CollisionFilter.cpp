/*
 * One rule serves the broadphase, the dispatcher and the contact tracker, so they agree on which
 * pairs count.
 */
#include "platform/physics/detail/CollisionFilter.h"

namespace pr {

bool CollisionFilter::allows(const BodyLink* a, const BodyLink* b) const {
    if (!a || !b || a->colliders.empty() || b->colliders.empty()) return false;
    if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
    // One trigger is enough to use the trigger rule: a kinematic body entering a static trigger
    // passes, though it would not against a static solid.
    if (a->trigger || b->trigger) {
        if (!a->rigidbody && !b->rigidbody) return false;
    } else if (!a->dynamic && !b->dynamic) {
        return false;
    }
    return layers_.collides(a->layer, b->layer);
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return allows(static_cast<const btCollisionObject*>(a->m_clientObject), static_cast<const btCollisionObject*>(b->m_clientObject));
}

} // namespace pr
