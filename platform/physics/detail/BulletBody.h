#pragma once
// The Bullet side of a Rigidbody: its btRigidBody, the compound of its
// colliders' shapes, and what the world needs to place, step and read it
// back. The body's Bullet frame sits at the centre of mass.
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyLink.h"
#include "platform/physics/detail/WorldMember.h"

#include <LinearMath/btTransform.h>

#include <array>
#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace pr {

class Collider;

class BulletBody : public WorldMember<BulletBody> {
public:
    explicit BulletBody(Rigidbody& rigidbody);
    ~BulletBody();

    Rigidbody& rigidbody() const { return self_; }
    btRigidBody& body() const { return *body_; }

    BodyLink& link() { return link_; }
    const std::vector<Collider*>& parts() const { return link_.colliders; }
    void addPart(Collider& c);
    void removePart(Collider& c);
    bool partsChanged() const;
    void rebuildCompound();
    // True when a field changed since the last applySettings.
    bool settingsChanged() const { return currentSettings() != applied_; }
    bool kinematicChanged() const { return self_.isKinematic != applied_.isKinematic; }
    void applySettings(const Vec3& gravity);
    // Before a step: follow the transform if kinematic or moved by game code.
    void pushTransform();
    // After a step: the transform follows the simulated pose.
    void pullTransform();
    void rememberTransform();
    // True when game code moved the transform since the body last wrote or remembered it.
    bool transformMoved() const;
    // Puts the transform back where the body last wrote or remembered it
    // (after a step, the stepped pose); rounding in the setters is not a move.
    void returnToRememberedPose();
    bool interpolates() const {
        return self_.interpolation == RigidbodyInterpolation::Interpolate && !self_.isKinematic;
    }
    const Vec3& velocityBeforeStep() const { return velocityBeforeStep_; }
    int depth() const;

private:
    struct Settings {
        float mass, drag, angularDrag;
        bool useGravity, isKinematic, automaticCenterOfMass;
        std::array<bool, 6> freeze;
        Vec3 centerOfMass;
        bool operator==(const Settings&) const = default;
    };

    Rigidbody& self_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    BodyLink link_;
    std::vector<btTransform> partPoses_;
    Settings applied_{};
    Vec3 comOffset_{0};
    Vec3 lastPosition_{0};
    Quat lastRotation_{1, 0, 0, 0};
    Vec3 velocityBeforeStep_{0};

    Settings currentSettings() const;
    Vec3 automaticCenter() const;
    btTransform objectPose() const;
    void placeAtObject();
    void applyMassProperties();
    Transform& transform() const { return self_.transform(); }
};

} // namespace pr
