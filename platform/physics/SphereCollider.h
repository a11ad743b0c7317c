#pragma once
#include "platform/physics/Collider.h"

namespace pr {

// A sphere of `radius` around `center`; the largest scale axis scales it.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) override;
    bool shapeFieldsChanged() const override { return radius != builtRadius_; }

private:
    float builtRadius_ = -1;
};

} // namespace pr
