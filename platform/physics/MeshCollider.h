#pragma once
#include "platform/physics/Collider.h"

#include <string>
#include <vector>

namespace pr {

// The convex hull of a unit primitive ("box", "sphere", "cylinder",
// "capsule", "cone"; see HullPoints.h) or of listed points, scaled by the
// transform. Only convex hulls are supported; an unusable mesh is reported
// and stands in as a unit box.
class MeshCollider : public Collider {
public:
    std::string mesh;
    std::vector<Vec3> points;  // used when `mesh` is empty
    bool convex = true;

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) override;
    bool shapeFieldsChanged() const override { return mesh != builtMesh_ || points != builtPoints_ || convex != builtConvex_; }

private:
    std::string builtMesh_;
    std::vector<Vec3> builtPoints_;
    bool builtConvex_ = true;

    std::vector<Vec3> hullPoints() const;
};

} // namespace pr
