#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace pr {

PR_COMPONENT(SphereCollider) {
    t.inherits<Collider>();
    t.field("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(const Vec3& scale) {
    builtRadius_ = radius;
    return std::make_unique<btSphereShape>(std::max(radius * std::max({scale.x, scale.y, scale.z}), 1e-4f));
}

} // namespace pr
