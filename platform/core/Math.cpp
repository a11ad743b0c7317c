/*
 * Converts between Euler angles and quaternions, and steps or blends numbers, vectors and
 * directions without shared state. quatFromEuler and eulerFromQuat rely on the same Y, X, Z factor
 * order, so changing one alone breaks the round trip.
 */
#include "platform/core/Math.h"

#include <glm/gtx/euler_angles.hpp>

#include <cmath>

namespace pr {

Quat quatFromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
           glm::angleAxis(r.z, Vec3(0, 0, 1));
}

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330, while 725 has
    // already become 5.
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w = 0;  // fmod of tiny negatives can round up to 360
    return w;
}

Vec3 eulerFromQuat(const Quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < kVectorEpsilon) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < kVectorEpsilon) r = glm::cross(Vec3(0, 0, 1), f);  // forward parallel to up
    // Reached when forward and up both lie along z, which makes both cross products vanish.
    if (glm::length(r) < kVectorEpsilon) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    // The zero test also covers a negative maxDelta, where the division below would otherwise be
    // by zero.
    if (len <= maxDelta || len == 0) return target;
    return current + d / len * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
    t = clamp01(t);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < kVectorEpsilon || lb < kVectorEpsilon) return lerp(a, b, t);
    const Vec3 na = a / la, nb = b / lb;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    const float dot = glm::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float angle = std::acos(dot);
    const float len = la + (lb - la) * t;
    // At such a small angle the cross product is too short to give a reliable axis, so a straight
    // blend is used.
    if (angle < 1e-4f) return glm::normalize(lerp(na, nb, t)) * len;
    Vec3 axis = glm::cross(na, nb);
    if (glm::length(axis) < kVectorEpsilon) {  // opposite directions: turn about any perpendicular
        axis = glm::cross(na, Vec3(1, 0, 0));
        // Needed when a itself lies along x.
        if (glm::length(axis) < kVectorEpsilon) axis = glm::cross(na, Vec3(0, 1, 0));
    }
    return glm::angleAxis(angle * t, glm::normalize(axis)) * na * len;
}

} // namespace pr
