#pragma once
// Points whose convex hull is a unit primitive, sized like the render
// primitives: box 1 x 1 x 1, sphere of radius 0.5, cylinder and capsule of
// radius 0.5 and height 2, cone of radius 0.5 and height 1, all centred on
// the origin and standing along y.
#include "platform/core/Math.h"

#include <string_view>
#include <vector>

namespace pr {

// Empty for an unknown name.
std::vector<Vec3> primitiveHullPoints(std::string_view name);

} // namespace pr
