#pragma once
#include "platform/physics/Collider.h"

namespace pr {

enum class CapsuleDirection { X, Y, Z };

// A capsule around `center` along `direction`; `height` includes both caps.
// The axis's scale stretches the height, the larger other one the radius.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    CapsuleDirection direction = CapsuleDirection::Y;

    ColliderShape shape() const override { return ColliderShape::capsule(radius, height, static_cast<int>(direction)); }
};

} // namespace pr

PR_ENUM(pr::CapsuleDirection, "X", "Y", "Z");
