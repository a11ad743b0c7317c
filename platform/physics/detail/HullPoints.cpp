/*
 * Builds point sets whose convex hull approximates a named primitive, centred on the origin. Round
 * shapes are made of rings and domes; an unknown name gives an empty list.
 */
#include "platform/physics/detail/HullPoints.h"

#include <cmath>

namespace pr {

namespace {
constexpr int kSegments = 12;
constexpr float kTau = 6.28318530718f;

// A ring of points around y at height y.
void addRing(std::vector<Vec3>& out, float radius, float y) {
    for (int i = 0; i < kSegments; ++i) {
        const float a = kTau * static_cast<float>(i) / kSegments;
        out.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
}

// Rings of a hemisphere of `radius` whose flat side sits at `baseY`, bulging towards `sign`.
void addDome(std::vector<Vec3>& out, float radius, float baseY, float sign) {
    constexpr int kRings = 3;
    // Ring 0 would repeat the base ring, which callers add themselves, and the last would shrink
    // to the single tip point. For radius 0.5, r = 1 is 30 degrees: ring radius 0.433, 0.25 above
    // the base.
    for (int r = 1; r < kRings; ++r) {
        const float a = (kTau / 4) * static_cast<float>(r) / kRings;
        addRing(out, radius * std::cos(a), baseY + sign * radius * std::sin(a));
    }
    out.emplace_back(0, baseY + sign * radius, 0);
}
} // namespace

std::vector<Vec3> primitiveHullPoints(std::string_view name) {
    std::vector<Vec3> p;
    if (name == "box") {
        // The bits of i pick the signs of x, y and z: 5 gives (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i) p.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    } else if (name == "sphere") {
        addRing(p, 0.5f, 0);
        addDome(p, 0.5f, 0, 1);
        addDome(p, 0.5f, 0, -1);
    } else if (name == "cylinder") {
        addRing(p, 0.5f, 1);
        addRing(p, 0.5f, -1);
    } else if (name == "capsule") {
        addRing(p, 0.5f, 0.5f);
        addRing(p, 0.5f, -0.5f);
        addDome(p, 0.5f, 0.5f, 1);
        addDome(p, 0.5f, -0.5f, -1);
    } else if (name == "cone") {
        addRing(p, 0.5f, -0.5f);
        p.emplace_back(0, 0.5f, 0);
    }
    return p;
}

} // namespace pr
