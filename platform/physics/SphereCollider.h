#pragma once
#include "platform/physics/Collider.h"

namespace pr {

// A sphere of `radius` around `center`; the largest scale axis scales it.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shape() const override { return ColliderShape::sphere(radius); }
};

} // namespace pr
