#pragma once
// A body moved by the physics step: mass, drag, gravity, kinematic switch,
// axis freezes, velocities, forces and sleep. Its colliders (on its object
// and on children without a body of their own) form one compound shape.
#include "platform/core/Component.h"

#include <memory>

namespace pr {

class BulletBody;
struct PhysicsInternals;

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

private:
    friend struct PhysicsInternals;
    std::unique_ptr<BulletBody> bullet_;
};

} // namespace pr

PR_ENUM(pr::RigidbodyInterpolation, "None", "Interpolate");
