#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/HullPoints.h"

#include <btBulletCollisionCommon.h>

namespace pr {

PR_COMPONENT(MeshCollider) {
    t.inherits<Collider>();
    t.field("mesh", &MeshCollider::mesh);
    t.field("points", &MeshCollider::points);
    t.field("convex", &MeshCollider::convex);
}

std::vector<Vec3> MeshCollider::hullPoints() const {
    const std::string where = "MeshCollider on \"" + object().path() + "\": ";
    if (!convex) logWarning(where + "only convex meshes collide; using the convex hull");
    std::vector<Vec3> p = mesh.empty() ? points : primitiveHullPoints(mesh);
    if (!mesh.empty() && p.empty()) {
        logError(where + "unknown mesh \"" + mesh + "\" (box, sphere, cylinder, capsule or cone); using a unit box");
        return primitiveHullPoints("box");
    }
    if (p.size() < 4) {
        logError(where + "a hull needs at least 4 points; using a unit box");
        return primitiveHullPoints("box");
    }
    return p;
}

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(const Vec3& scale) {
    builtMesh_ = mesh;
    builtPoints_ = points;
    builtConvex_ = convex;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : hullPoints()) hull->addPoint(toBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // The margin lies outside the points; keep resting objects close to their surface.
    hull->setMargin(0.01f);
    return hull;
}

} // namespace pr
