#pragma once
// Which pairs of Bullet objects interact: colliders of one body never do;
// solid pairs need a dynamic body on one side, trigger pairs a body
// (kinematic counts); and the layers must collide.
#include "platform/physics/detail/BodyLink.h"
#include "platform/physics/CollisionLayers.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace pr {

class CollisionFilter : public btOverlapFilterCallback {
public:
    explicit CollisionFilter(const CollisionLayers& layers) : layers_(layers) {}

    bool allows(const BodyLink* a, const BodyLink* b) const;
    bool allows(const btCollisionObject* a, const btCollisionObject* b) const {
        return allows(BodyLink::of(a), BodyLink::of(b));
    }
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const CollisionLayers& layers_;
};

} // namespace pr
