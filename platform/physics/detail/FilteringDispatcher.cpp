/*
 * Replaces Bullet's near callback with one that filters first. Allowed pairs go on to Bullet's
 * default handling; refused ones lose their cached algorithm, and the contacts it owns. The filter
 * is held by reference and must outlive the dispatcher.
 */
#include "platform/physics/detail/FilteringDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

namespace pr {

FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* config, const CollisionFilter& filter)
    : btCollisionDispatcher(config), filter_(filter) {
    setNearCallback(&FilteringDispatcher::nearCallback);
}

void FilteringDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto& self = static_cast<const FilteringDispatcher&>(dispatcher);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (self.filter_.allows(a, b)) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // The memory came from the dispatcher, so it is destroyed in place and handed back there. The
    // null pointer lets Bullet create a new algorithm if the pair is allowed again.
    if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
}

} // namespace pr
