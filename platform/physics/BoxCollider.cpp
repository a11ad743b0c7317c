#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletConvert.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace pr {

PR_COMPONENT(BoxCollider) {
    t.inherits<Collider>();
    t.field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(const Vec3& scale) {
    builtSize_ = size;
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; small pieces need a thinner one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

} // namespace pr
