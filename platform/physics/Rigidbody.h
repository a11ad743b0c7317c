#pragma once
// A body moved by the physics step: mass, drag, gravity, kinematic switch,
// axis freezes, velocities, forces and sleep. Its colliders (on its object
// and on children without a body of their own) form one compound shape.
// The body's Bullet frame sits at the centre of mass.
#include "platform/core/Component.h"
#include "platform/physics/BodyLink.h"

#include <LinearMath/btTransform.h>

#include <array>
#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace pr {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
// Interpolate: drawn between its last two stepped poses, so it moves
// smoothly when frames and fixed steps do not line up.
enum class RigidbodyInterpolation { None, Interpolate };

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;            // linear: speed shrinks by 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // follows its transform and pushes dynamic bodies
    // Freezes along the world axes.
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    // In the object's rotated frame, world units; used unless automatic.
    Vec3 centerOfMass{0};
    // The volume-weighted centre of the colliders.
    bool automaticCenterOfMass = true;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    // Radians per second, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    // Velocity of a world point moving with the body.
    Vec3 pointVelocity(const Vec3& worldPoint) const;
    Vec3 worldCenterOfMass() const;

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`, full strength there, falling linearly to
    // zero at `radius` (radius 0: no fall-off). The push comes from a centre
    // lowered by `upwardsModifier`, so bodies are also lifted.
    void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

    // ---- Used by PhysicsWorld ----
    bool inWorld() const { return world_ != nullptr; }
    btRigidBody& body() const { return *body_; }
    BodyLink& link() { return link_; }
    const std::vector<Collider*>& parts() const { return link_.colliders; }
    void addPart(Collider& c);
    void removePart(Collider& c);
    bool partsChanged() const;
    void rebuildCompound();
    // True when a field changed since the last applySettings.
    bool settingsChanged() const { return currentSettings() != applied_; }
    bool kinematicChanged() const { return isKinematic != applied_.isKinematic; }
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
    bool interpolates() const { return interpolation == RigidbodyInterpolation::Interpolate && !isKinematic; }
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

    PhysicsWorld* world_ = nullptr;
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
};

} // namespace pr

PR_ENUM(pr::RigidbodyInterpolation, "None", "Interpolate");
