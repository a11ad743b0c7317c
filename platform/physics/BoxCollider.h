#pragma once
#include "platform/physics/Collider.h"

namespace pr {

// A box of `size` around `center`, scaled by the transform.
class BoxCollider : public Collider {
public:
    Vec3 size{1};

    ColliderShape shape() const override { return ColliderShape::box(size); }
};

} // namespace pr
