/*
 * Registers the wheel's settings and turns the state of the BulletWheel it owns into readings for
 * game code: speed, ground contact and the pose to draw. Enabling joins the current physics world
 * and disabling leaves it.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/detail/BulletBody.h"
#include "platform/physics/detail/BulletWheel.h"
#include "platform/physics/detail/PhysicsInternals.h"

namespace pr {

PR_COMPONENT(WheelCollider) {
    t.field("center", &WheelCollider::center);
    t.field("radius", &WheelCollider::radius);
    t.field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.field("suspensionSpring", &WheelCollider::suspensionSpring);
    t.field("mass", &WheelCollider::mass);
    t.field("forwardFriction", &WheelCollider::forwardFriction);
    t.field("sidewaysFriction", &WheelCollider::sidewaysFriction);
    t.field("motorTorque", &WheelCollider::motorTorque);
    t.field("brakeTorque", &WheelCollider::brakeTorque);
    t.field("steerAngle", &WheelCollider::steerAngle);
}

namespace {
constexpr float kTau = 6.28318530718f;
} // namespace

WheelCollider::WheelCollider() : bullet_(std::make_unique<BulletWheel>(*this)) {}
WheelCollider::~WheelCollider() = default;

void WheelCollider::onEnable() { bullet_->join(PhysicsInternals::currentWorld()); }
void WheelCollider::onDisable() { bullet_->leave(); }

Rigidbody* WheelCollider::attachedRigidbody() const {
    // The search starts at the wheel's own object and climbs, skipping bodies that are not in a
    // world, so the nearest one that is simulated wins.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (Rigidbody* body = o->getComponent<Rigidbody>(); body && PhysicsInternals::of(*body).inWorld()) return body;
    return nullptr;
}

// Spin is in radians per second: 12.566 is two turns a second, or 120 rpm.
float WheelCollider::rpm() const { return bullet_->spinSpeed() * 60.0f / kTau; }
bool WheelCollider::isGrounded() const { return bullet_->ground().has_value(); }
std::optional<WheelHit> WheelCollider::getGroundHit() const { return bullet_->ground(); }

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    position = transform().transformPoint(center) - transform().up() * bullet_->travel();
    // Products apply right to left: the wheel spins about its axle, then is steered, then takes
    // the object's rotation. Spinning after steering would turn it about the unsteered axle.
    rotation = transform().rotation() * glm::angleAxis(glm::radians(steerAngle), Vec3(0, 1, 0)) *
               glm::angleAxis(bullet_->spinAngle(), Vec3(1, 0, 0));
}

} // namespace pr
