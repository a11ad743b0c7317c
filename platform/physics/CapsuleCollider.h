#pragma once
#include "platform/physics/Collider.h"

#include <array>

namespace pr {

enum class CapsuleDirection { X, Y, Z };

// A capsule around `center` along `direction`; `height` includes both caps.
// The axis's scale stretches the height, the larger other one the radius.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    CapsuleDirection direction = CapsuleDirection::Y;

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) override;
    bool shapeFieldsChanged() const override {
        return radius != built_[0] || height != built_[1] || static_cast<float>(direction) != built_[2];
    }

private:
    std::array<float, 3> built_{-1, -1, -1};
};

} // namespace pr

PR_ENUM(pr::CapsuleDirection, "X", "Y", "Z");
