#pragma once
// The Bullet side of a Collider: the shape built from its description, its
// place in a body's compound or, for triggers and static colliders, a
// Bullet object of its own.
#include "platform/physics/Collider.h"
#include "platform/physics/detail/BodyLink.h"
#include "platform/physics/detail/WorldMember.h"

#include <LinearMath/btTransform.h>

#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace pr {


class BulletCollider : public WorldMember<BulletCollider> {
public:
    explicit BulletCollider(Collider& collider);
    ~BulletCollider();

    Collider& collider() const { return self_; }

    // Waiting for the world to place it in a body or on its own.
    bool queued = false;
    btCollisionShape* shape() const { return shape_.get(); }
    // True when the description, scale or placement changed since the shape was built.
    bool needsRebuild() const;
    void rebuildShape();
    // Pose of the shape's origin in the world (the centre applied).
    btTransform worldShapePose() const;
    // Pose of the shape's origin relative to a body's object.
    btTransform poseIn(const Rigidbody& body) const;
    Rigidbody* owner() const { return owner_; }
    void setOwner(Rigidbody* body) { owner_ = body; }
    bool builtAsTrigger() const { return builtTrigger_; }
    btCollisionObject* standalone() const { return standalone_.get(); }
    void makeStandalone(Rigidbody* follow);
    void dropStandalone();
    // Moves the standalone object to the collider's transform; false when it had not moved.
    bool syncStandalonePose();

private:
    Collider& self_;
    Rigidbody* owner_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> standalone_;
    BodyLink link_;
    ColliderShape builtShape_;
    Vec3 builtScale_{0};
    Vec3 builtCenter_{0};
    bool builtTrigger_ = false;
    Vec3 standalonePosition_{0};
    Quat standaloneRotation_{1, 0, 0, 0};

    Transform& transform() const { return self_.transform(); }
};

} // namespace pr
