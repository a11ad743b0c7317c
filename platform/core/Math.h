#pragma once
// Vector types of the runtime. Coordinates: y up, +z forward, +x right,
// left-handed; Euler angles in degrees, applied z, then x, then y.
#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    Vec4 vec() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
};

constexpr float kVectorEpsilon = 1e-5f;

// Vectors compare equal when their difference is shorter than 1e-5.
inline bool nearlyEqual(const Vec3& a, const Vec3& b) { return glm::length(a - b) < kVectorEpsilon; }
inline bool nearlyEqual(const Vec2& a, const Vec2& b) { return glm::length(a - b) < kVectorEpsilon; }

// Rotation from Euler angles (degrees): z first, then x, then y.
Quat quatFromEuler(const Vec3& degrees);
// Euler angles (degrees, each in [0, 360)) of a rotation.
Vec3 eulerFromQuat(const Quat& q);
// Rotation whose +z points along forward with +y as close to up as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// Moves current toward target by at most maxDelta without overshooting.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);
// Spherical interpolation of directions (magnitudes interpolate linearly).
Vec3 slerp(const Vec3& a, const Vec3& b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float lerp(float a, float b, float t);
float clamp01(float v);

} // namespace pr
