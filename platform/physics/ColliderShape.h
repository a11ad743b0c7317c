#pragma once
// What a collider is shaped like, in the collider's own space: before the
// transform's scale and without its centre. The physics world turns it into
// the engine's shape and rebuilds that whenever the description changes, so
// a new collider only says what it looks like.
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace pr {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull };

    Kind kind = Kind::Box;
    Vec3 size{1};             // Box: edge lengths
    float radius = 0.5f;      // Sphere, Capsule
    float height = 2;         // Capsule: end to end, both caps included
    int axis = 1;             // Capsule: 0 x, 1 y, 2 z
    // ConvexHull: a unit primitive ("box", "sphere", "cylinder", "capsule",
    // "cone", sized like the render primitives), or else these points.
    std::string primitive{};
    std::vector<Vec3> points{};
    // ConvexHull: the mesh itself was asked for; only its hull collides.
    bool concave = false;

    static ColliderShape box(const Vec3& size) { return {.kind = Kind::Box, .size = size}; }
    static ColliderShape sphere(float radius) { return {.kind = Kind::Sphere, .radius = radius}; }
    static ColliderShape capsule(float radius, float height, int axis) {
        return {.kind = Kind::Capsule, .radius = radius, .height = height, .axis = axis};
    }
    static ColliderShape hull(std::string primitive, std::vector<Vec3> points, bool concave = false) {
        return {.kind = Kind::ConvexHull, .primitive = std::move(primitive), .points = std::move(points), .concave = concave};
    }

    bool operator==(const ColliderShape&) const = default;
};

} // namespace pr
