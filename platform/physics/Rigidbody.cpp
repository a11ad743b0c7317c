/*
 * Passes velocity, force and sleep calls straight to the Bullet body behind bullet_, while
 * settings such as mass and drag are only stored as fields and reach Bullet later through
 * BulletBody::applySettings. onEnable joins the current physics world and onDisable leaves it, but
 * the Bullet object lives as long as the component. Linear pushes all end in addForceAtPosition,
 * which converts the mass-independent modes.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/detail/BulletBody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/PhysicsInternals.h"

#include <btBulletDynamicsCommon.h>

namespace pr {

PR_COMPONENT(Rigidbody) {
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.field("freezePositionX", &Rigidbody::freezePositionX);
    t.field("freezePositionY", &Rigidbody::freezePositionY);
    t.field("freezePositionZ", &Rigidbody::freezePositionZ);
    t.field("freezeRotationX", &Rigidbody::freezeRotationX);
    t.field("freezeRotationY", &Rigidbody::freezeRotationY);
    t.field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    t.field("centerOfMass", &Rigidbody::centerOfMass);
    t.field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass);
    t.field("interpolation", &Rigidbody::interpolation);
}

Rigidbody::Rigidbody() : bullet_(std::make_unique<BulletBody>(*this)) {}
// Defined here because the unique_ptr needs the full BulletBody type to delete it, and the header
// only declares that class.
Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() { bullet_->join(PhysicsInternals::currentWorld()); }
void Rigidbody::onDisable() { bullet_->leave(); }

Vec3 Rigidbody::velocity() const { return fromBt(bullet_->body().getLinearVelocity()); }
void Rigidbody::setVelocity(const Vec3& v) {
    bullet_->body().setLinearVelocity(toBt(v));
    // Bullet does not wake a body when its velocity is set, so a sleeper would ignore the new
    // value; setting zero leaves it asleep.
    if (glm::length(v) > 0) bullet_->body().activate();
}
Vec3 Rigidbody::angularVelocity() const { return fromBt(bullet_->body().getAngularVelocity()); }
void Rigidbody::setAngularVelocity(const Vec3& w) {
    bullet_->body().setAngularVelocity(toBt(w));
    if (glm::length(w) > 0) bullet_->body().activate();
}
Vec3 Rigidbody::pointVelocity(const Vec3& p) const {
    // Bullet wants the offset from the centre of mass in world axes and adds spin cross offset:
    // turning at (0,2,0), a point 3 along x gains (0,0,-6).
    return fromBt(bullet_->body().getVelocityInLocalPoint(toBt(p) - bullet_->body().getCenterOfMassPosition()));
}
Vec3 Rigidbody::worldCenterOfMass() const { return fromBt(bullet_->body().getCenterOfMassPosition()); }

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    addForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode) { addForce(transform().rotation() * force, mode); }

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    // The mass is read back from Bullet, so it is the one the solver uses. A kinematic body has
    // inverse mass 0, giving m = 0 and cancelling the mass-scaled modes.
    const float m = bullet_->body().getInvMass() > 0 ? 1.0f / bullet_->body().getInvMass() : 0.0f;
    const btVector3 offset = toBt(position) - bullet_->body().getCenterOfMassPosition();
    bullet_->body().activate();
    switch (mode) {
    case ForceMode::Force: bullet_->body().applyForce(toBt(force), offset); break;
    // Scaling by mass cancels Bullet's later division: with mass 4, an acceleration of 2 becomes a
    // force of 8.
    case ForceMode::Acceleration: bullet_->body().applyForce(toBt(force * m), offset); break;
    case ForceMode::Impulse: bullet_->body().applyImpulse(toBt(force), offset); break;
    case ForceMode::VelocityChange: bullet_->body().applyImpulse(toBt(force * m), offset); break;
    }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    // Accelerations scale by the world inertia tensor R * I * R^T.
    auto timesInertia = [&](const Vec3& t) {
        // Bullet stores inertia as a diagonal in the body's local axes, so the vector is turned
        // into that frame, scaled per axis and turned back.
        const btMatrix3x3& r = bullet_->body().getWorldTransform().getBasis();
        return r * (bullet_->body().getLocalInertia() * (r.transpose() * toBt(t)));
    };
    bullet_->body().activate();
    switch (mode) {
    case ForceMode::Force: bullet_->body().applyTorque(toBt(torque)); break;
    case ForceMode::Acceleration: bullet_->body().applyTorque(timesInertia(torque)); break;
    case ForceMode::Impulse: bullet_->body().applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::VelocityChange: bullet_->body().applyTorqueImpulse(timesInertia(torque)); break;
    }
}

void Rigidbody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier, ForceMode mode) {
    const Vec3 center = worldCenterOfMass();
    const float distance = glm::length(center - position);
    if (radius > 0 && distance >= radius) return;
    // With force 100, radius 10 and distance 4 the strength is 60. The early return keeps this
    // from going negative, and a radius of 0 skips the division.
    const float strength = radius > 0 ? force * (1.0f - distance / radius) : force;
    Vec3 away = center - (position - Vec3(0, upwardsModifier, 0));
    // Normalizing a zero vector would give NaN, so a body right at the lowered centre is pushed
    // straight up.
    away = glm::length(away) > kVectorEpsilon ? glm::normalize(away) : Vec3(0, 1, 0);
    addForce(away * strength, mode);
}

void Rigidbody::sleep() {
    bullet_->body().setLinearVelocity(btVector3(0, 0, 0));
    bullet_->body().setAngularVelocity(btVector3(0, 0, 0));
    // Bullet ignores this call while the state is DISABLE_DEACTIVATION, so a body set up as
    // kinematic does not report itself asleep.
    bullet_->body().setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::wakeUp() { bullet_->body().activate(true); }
bool Rigidbody::isSleeping() const { return bullet_->body().getActivationState() == ISLAND_SLEEPING; }

} // namespace pr
