#pragma once
// Turns a collider's shape description into a Bullet shape at the
// transform's scale (absolute, per axis).
#include "platform/physics/ColliderShape.h"

#include <memory>
#include <string>

class btCollisionShape;

namespace pr {

// An unusable hull is reported, naming `owner`, and stands in as a unit box.
std::unique_ptr<btCollisionShape> buildBulletShape(const ColliderShape& shape, const Vec3& scale, const std::string& owner);

} // namespace pr
