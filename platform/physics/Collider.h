#pragma once
// Base of the shapes that collide or, as triggers, report overlaps. A
// collider belongs to the nearest enabled Rigidbody in its object or its
// parents; without one it is static. The colliders of one body form a
// single compound; triggers are kept apart so they never push.
#include "platform/core/Component.h"
#include "platform/physics/BodyLink.h"

#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace pr {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Vec3 center{0};
    bool isTrigger = false;

    // The body that moves this collider, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    // ---- Used by PhysicsWorld ----
    bool inWorld() const { return world_ != nullptr; }
    // Waiting for the world to place it in a body or on its own.
    bool queued = false;
    btCollisionShape* shape() const { return shape_.get(); }
    // True when fields, scale or placement changed since the shape was built.
    bool needsRebuild() const;
    void rebuildShape();
    // Pose of the shape's origin in the world (the centre applied).
    btTransform worldShapePose() const;
    // Pose of the shape's origin relative to a body's object.
    btTransform poseIn(const Rigidbody& body) const;
    Rigidbody* owner() const { return owner_; }
    void setOwner(Rigidbody* body) { owner_ = body; }
    bool builtAsTrigger() const { return builtTrigger_; }
    // Triggers and static colliders are Bullet objects of their own.
    btCollisionObject* standalone() const { return standalone_.get(); }
    void makeStandalone(Rigidbody* follow);
    void dropStandalone();
    BodyLink& link() { return link_; }
    // Moves the standalone object to the collider's transform; false when it had not moved.
    bool syncStandalonePose();

protected:
    // The shape in the collider's space, scale applied, centre not.
    virtual std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) = 0;
    // True when a field that shapes the collider changed since buildShape.
    virtual bool shapeFieldsChanged() const = 0;

private:
    PhysicsWorld* world_ = nullptr;
    Rigidbody* owner_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> standalone_;
    BodyLink link_;
    Vec3 builtScale_{0};
    Vec3 builtCenter_{0};
    bool builtTrigger_ = false;
    Vec3 standalonePosition_{0};
    Quat standaloneRotation_{1, 0, 0, 0};
};

} // namespace pr
