#pragma once
// What a component learns when its collider starts touching another.
#include "platform/core/Math.h"

#include <vector>

namespace pr {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};  // from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    // Velocity of the other body relative to this one at the impact.
    Vec3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other's body; null for a static collider
    SceneObject* object = nullptr;   // the other collider's object
};

} // namespace pr
