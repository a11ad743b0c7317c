#include "platform/physics/WheelCollider.h"

#include "platform/core/Runtime.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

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
// Sliding speed at which a tyre gives its full grip; below it the force
// grows linearly.
constexpr float kSlipSpeed = 0.5f;
constexpr float kTau = 6.28318530718f;

// The force that stops a point's motion along `dir` in one step. The wheels
// of a body share that motion, so each may give only its share: dampers and
// tyres that overshoot together shake the body.
float stoppingForce(Rigidbody& body, const Vec3& point, const Vec3& dir, float speed, int wheelsOnBody, float dt) {
    const float denominator = body.body().computeImpulseDenominator(toBt(point), toBt(dir));
    return std::abs(speed) / (denominator * dt * static_cast<float>(std::max(wheelsOnBody, 1)));
}
} // namespace

void WheelCollider::onEnable() {
    world_ = &PhysicsWorld::of(*Runtime::current());
    world_->add(*this);
    travel_ = suspensionDistance;
}

void WheelCollider::onDisable() {
    if (!world_) return;
    world_->remove(*this);
    world_ = nullptr;
    ground_.reset();
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        if (Rigidbody* body = o->getComponent<Rigidbody>(); body && body->inWorld()) return body;
    return nullptr;
}

float WheelCollider::rpm() const { return spinSpeed_ * 60.0f / kTau; }

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    position = transform().transformPoint(center) - transform().up() * travel_;
    rotation = transform().rotation() * glm::angleAxis(glm::radians(steerAngle), Vec3(0, 1, 0)) *
               glm::angleAxis(spinAngle_, Vec3(1, 0, 0));
}

void WheelCollider::simulate(PhysicsWorld& world, int wheelsOnBody, float dt) {
    Rigidbody* body = attachedRigidbody();
    if (!body || body->isKinematic) {
        ground_.reset();
        return;
    }
    const Vec3 up = transform().up();
    QueryFilter filter;
    filter.layerMask = world.layers().collisionMask(body->object().layer);
    filter.hitTriggers = false;
    filter.ignoreBody = body;
    const auto hit = PhysicsQuery(world.bullet()).raycast(transform().transformPoint(center), -up, suspensionDistance + radius, filter);
    if (!hit) {
        ground_.reset();
        travel_ = suspensionDistance;
        spinFreely(dt);
        return;
    }
    travel_ = std::clamp(hit->distance - radius, 0.0f, suspensionDistance);
    const float compression = suspensionDistance - travel_;
    // The body's own speed along the axis, not the change since the last
    // step: a lagging damper shakes the car.
    const float compressionSpeed = -glm::dot(body->pointVelocity(hit->point), up);

    WheelHit h;
    h.point = hit->point;
    h.normal = hit->normal;
    h.collider = hit->collider;
    const JointSpring& s = suspensionSpring;
    const float damping = std::min(s.damper * std::abs(compressionSpeed), stoppingForce(*body, h.point, up, compressionSpeed, wheelsOnBody, dt));
    h.force = std::max(0.0f, s.spring * (compression - s.targetPosition * suspensionDistance) + std::copysign(damping, compressionSpeed));
    const Vec3 steered = glm::angleAxis(glm::radians(steerAngle), up) * transform().forward();
    const Vec3 alongGround = steered - h.normal * glm::dot(steered, h.normal);
    h.forwardDir = glm::length(alongGround) > kVectorEpsilon ? glm::normalize(alongGround) : transform().forward();
    h.sidewaysDir = glm::cross(h.normal, h.forwardDir);
    pushBody(*body, h, wheelsOnBody, dt);
    ground_ = h;
}

void WheelCollider::pushBody(Rigidbody& body, WheelHit& hit, int wheelsOnBody, float dt) {
    const Vec3 v = body.pointVelocity(hit.point);
    const float along = glm::dot(v, hit.forwardDir);
    const float across = glm::dot(v, hit.sidewaysDir);
    const float forwardGrip = forwardFriction * hit.force;
    const float sideGrip = sidewaysFriction * hit.force;

    const float braking = std::copysign(std::min(brakeTorque / radius, stoppingForce(body, hit.point, hit.forwardDir, along, wheelsOnBody, dt)), along);
    const float drive = motorTorque / radius - braking;
    hit.forwardSlip = forwardGrip > 0 ? drive / forwardGrip : 0.0f;
    hit.sidewaysSlip = across / kSlipSpeed;
    const float forwardForce = std::clamp(drive, -forwardGrip, forwardGrip);
    const float sideForce = -std::copysign(
        std::min({std::abs(hit.sidewaysSlip) * sideGrip, sideGrip, stoppingForce(body, hit.point, hit.sidewaysDir, across, wheelsOnBody, dt)}), across);

    const Vec3 wheelCentre = transform().transformPoint(center) - transform().up() * travel_;
    body.addForceAtPosition(transform().up() * hit.force, hit.point);
    body.addForceAtPosition(hit.forwardDir * forwardForce + hit.sidewaysDir * sideForce, wheelCentre);

    spinSpeed_ = along / radius;
    spinAngle_ = std::fmod(spinAngle_ + spinSpeed_ * dt, kTau);
}

void WheelCollider::spinFreely(float dt) {
    const float inertia = std::max(0.5f * mass * radius * radius, 1e-4f);
    spinSpeed_ += motorTorque / inertia * dt;
    const float braking = brakeTorque / inertia * dt;
    spinSpeed_ = std::abs(spinSpeed_) <= braking ? 0.0f : spinSpeed_ - std::copysign(braking, spinSpeed_);
    spinAngle_ = std::fmod(spinAngle_ + spinSpeed_ * dt, kTau);
}

} // namespace pr
