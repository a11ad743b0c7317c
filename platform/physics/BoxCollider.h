#pragma once
#include "platform/physics/Collider.h"

namespace pr {

// A box of `size` around `center`, scaled by the transform.
class BoxCollider : public Collider {
public:
    Vec3 size{1};

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) override;
    bool shapeFieldsChanged() const override { return size != builtSize_; }

private:
    Vec3 builtSize_{0};
};

} // namespace pr
