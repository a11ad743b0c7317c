#pragma once
#include "platform/physics/Collider.h"

#include <string>
#include <vector>

namespace pr {

// The convex hull of a unit primitive ("box", "sphere", "cylinder",
// "capsule", "cone") or of listed points, scaled by the transform. Only
// convex hulls are supported; an unusable mesh is reported and stands in as
// a unit box.
class MeshCollider : public Collider {
public:
    std::string mesh;
    std::vector<Vec3> points;  // used when `mesh` is empty
    bool convex = true;

    ColliderShape shape() const override { return ColliderShape::hull(mesh, mesh.empty() ? points : std::vector<Vec3>{}, !convex); }
};

} // namespace pr
