/*
 * Builds one Bullet shape from a collider description, with the scale worked into its dimensions.
 * Sizes have a small lower bound for boxes, spheres and capsule radii, and hull input that cannot
 * be used is logged and replaced, so a shape comes back in each case.
 */
#include "platform/physics/detail/ShapeBuilder.h"

#include "platform/core/Log.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/HullPoints.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace pr {

namespace {
constexpr float kSmallest = 1e-4f;

std::unique_ptr<btCollisionShape> box(const ColliderShape& s, const Vec3& scale) {
    const Vec3 half = glm::max(glm::abs(s.size * scale) * 0.5f, Vec3(kSmallest));
    // These half extents include the margin. A smallest half extent of 0.05 gives a margin of
    // 0.01; from 0.2 upwards it stays at 0.04.
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; small pieces need a thinner one.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

std::unique_ptr<btCollisionShape> sphere(const ColliderShape& s, const Vec3& scale) {
    // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2,
    // 1) becomes 1.
    return std::make_unique<btSphereShape>(std::max(s.radius * std::max({scale.x, scale.y, scale.z}), kSmallest));
}

std::unique_ptr<btCollisionShape> capsule(const ColliderShape& s, const Vec3& scale) {
    const int axis = std::clamp(s.axis, 0, 2);
    // The two axes across the capsule; for axis 1 these are 2 and 0.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(s.radius * across, kSmallest);
    // Bullet wants the length between the cap centres, while the description's height includes
    // both caps. Height 2 and radius 0.5 give 1; a height below the diameter gives 0, which leaves
    // a ball.
    const float straight = std::max(s.height * scale[axis] - 2 * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

std::vector<Vec3> hullPoints(const ColliderShape& s, const std::string& owner) {
    const std::string where = owner + ": ";
    if (s.concave) logWarning(where + "only convex meshes collide; using the convex hull");
    std::vector<Vec3> p = s.primitive.empty() ? s.points : primitiveHullPoints(s.primitive);
    if (!s.primitive.empty() && p.empty()) {
        logError(where + "unknown mesh \"" + s.primitive + "\" (box, sphere, cylinder, capsule or cone); using a unit box");
        return primitiveHullPoints("box");
    }
    // Fewer than four points cannot enclose a volume.
    if (p.size() < 4) {
        logError(where + "a hull needs at least 4 points; using a unit box");
        return primitiveHullPoints("box");
    }
    return p;
}

std::unique_ptr<btCollisionShape> hull(const ColliderShape& s, const Vec3& scale, const std::string& owner) {
    auto shape = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : hullPoints(s, owner)) shape->addPoint(toBt(p * scale), false);
    shape->recalcLocalAabb();
    shape->optimizeConvexHull();
    // The margin lies outside the points; keep resting objects close to their surface.
    shape->setMargin(0.01f);
    return shape;
}
} // namespace

std::unique_ptr<btCollisionShape> buildBulletShape(const ColliderShape& shape, const Vec3& scale, const std::string& owner) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box: return box(shape, scale);
    case ColliderShape::Kind::Sphere: return sphere(shape, scale);
    case ColliderShape::Kind::Capsule: return capsule(shape, scale);
    case ColliderShape::Kind::ConvexHull: break;
    }
    return hull(shape, scale, owner);
}

} // namespace pr
