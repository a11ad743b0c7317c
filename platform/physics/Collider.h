#pragma once
// Base of the shapes that collide or, as triggers, report overlaps. A
// collider belongs to the nearest enabled Rigidbody in its object or its
// parents; without one it is static. The colliders of one body form a
// single compound; triggers are kept apart so they never push. A new kind
// of collider only describes its shape (ColliderShape).
#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

#include <memory>

namespace pr {

class BulletCollider;
class Rigidbody;
struct PhysicsInternals;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Vec3 center{0};
    bool isTrigger = false;

    // The body that moves this collider, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    // The shape as the fields describe it now.
    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

private:
    friend struct PhysicsInternals;
    std::unique_ptr<BulletCollider> bullet_;
};

} // namespace pr
