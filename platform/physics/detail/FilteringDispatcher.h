#pragma once
// A dispatcher that asks the collision filter before every narrow-phase
// test. A pair the filter now refuses (a layer change, a kinematic switch)
// loses its contacts at once instead of keeping stale ones that still push.
#include "platform/physics/detail/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace pr {

class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const CollisionFilter& filter);

private:
    const CollisionFilter& filter_;

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

} // namespace pr
