#pragma once
// What a Bullet collision object stands for: the colliders it is made of
// (by compound child index) and the body that moves it, if any. Bullet
// objects point at their link through their user pointer.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <vector>

namespace pr {

class Collider;
class Rigidbody;

struct BodyLink {
    Rigidbody* rigidbody = nullptr;  // null for a static collider
    std::vector<Collider*> colliders;
    bool trigger = false;
    bool dynamic = false;  // moved by the solver (a body that is not kinematic)
    int layer = 0;

    Collider* colliderAt(int childIndex) const {
        if (colliders.empty()) return nullptr;
        return colliders[childIndex >= 0 && childIndex < static_cast<int>(colliders.size()) ? childIndex : 0];
    }
    static BodyLink* of(const btCollisionObject* object) {
        return object ? static_cast<BodyLink*>(object->getUserPointer()) : nullptr;
    }
};

} // namespace pr
