/*
 * Copies values between glm and Bullet types component by component, with no change of axes or
 * units.
 */
#pragma once
// Conversions between the runtime's vector types and Bullet's.
#include "platform/core/Math.h"

#include <LinearMath/btTransform.h>

namespace pr {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// The Quat constructor takes w first while Bullet's takes it last; normalizing removes drift from
// the solver.
inline Quat fromBt(const btQuaternion& q) { return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z())); }
inline btTransform toBt(const Vec3& position, const Quat& rotation) { return btTransform(toBt(rotation), toBt(position)); }

} // namespace pr
