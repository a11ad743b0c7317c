#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace pr {

PR_COMPONENT(CapsuleCollider) {
    t.inherits<Collider>();
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(const Vec3& scale) {
    built_ = {radius, height, static_cast<float>(direction)};
    const int axis = static_cast<int>(direction);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(radius * across, 1e-4f);
    const float straight = std::max(height * scale[axis] - 2 * r, 0.0f);
    switch (direction) {
    case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, straight);
    case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
    case CapsuleDirection::Y: break;
    }
    return std::make_unique<btCapsuleShape>(r, straight);
}

} // namespace pr
