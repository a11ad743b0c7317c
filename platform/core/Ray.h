#pragma once
// A half-line from an origin along a unit direction: what cameras cast
// through screen points and physics queries take.
#include "platform/core/Math.h"

namespace pr {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace pr
