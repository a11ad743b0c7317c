#include "platform/physics/WheelCollider.h"

#include "platform/core/Runtime.h"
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
// Sliding speed at which a tyre (or a brake) gives its full grip; below it
// the force grows linearly, which keeps the explicit step stable.
constexpr float kSlipSpeed = 0.5f;
constexpr float kTau = 6.28318530718f;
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
        for (Rigidbody* body : o->getComponents<Rigidbody>())
            if (body->inWorld()) return body;
    return nullptr;
}

float WheelCollider::rpm() const { return spinSpeed_ * 60.0f / kTau; }

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    position = transform().transformPoint(center) - transform().up() * travel_;
    rotation = transform().rotation() * glm::angleAxis(glm::radians(steerAngle), Vec3(0, 1, 0)) *
               glm::angleAxis(spinAngle_, Vec3(1, 0, 0));
}

void WheelCollider::simulate(PhysicsWorld& world, float dt) {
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
        compression_ = 0;
        spinFreely(dt);
        return;
    }
    travel_ = std::clamp(hit->distance - radius, 0.0f, suspensionDistance);
    const float compression = suspensionDistance - travel_;
    const float compressionSpeed = ground_ ? (compression - compression_) / dt : 0.0f;
    compression_ = compression;

    WheelHit h;
    h.point = hit->point;
    h.normal = hit->normal;
    h.collider = hit->collider;
    const JointSpring& s = suspensionSpring;
    h.force = std::max(0.0f, s.spring * (compression - s.targetPosition * suspensionDistance) + s.damper * compressionSpeed);
    const Vec3 steered = glm::angleAxis(glm::radians(steerAngle), up) * transform().forward();
    const Vec3 alongGround = steered - h.normal * glm::dot(steered, h.normal);
    h.forwardDir = glm::length(alongGround) > kVectorEpsilon ? glm::normalize(alongGround) : transform().forward();
    h.sidewaysDir = glm::cross(h.normal, h.forwardDir);
    pushBody(*body, h, dt);
    ground_ = h;
}

void WheelCollider::pushBody(Rigidbody& body, WheelHit& hit, float dt) {
    const Vec3 v = body.pointVelocity(hit.point);
    const float along = glm::dot(v, hit.forwardDir);
    const float across = glm::dot(v, hit.sidewaysDir);
    const float forwardGrip = forwardFriction * hit.force;
    const float sideGrip = sidewaysFriction * hit.force;

    const float braking = std::clamp(along / kSlipSpeed, -1.0f, 1.0f) * brakeTorque / radius;
    const float drive = motorTorque / radius - braking;
    hit.forwardSlip = forwardGrip > 0 ? drive / forwardGrip : 0.0f;
    hit.sidewaysSlip = across / kSlipSpeed;
    const float forwardForce = std::clamp(drive, -forwardGrip, forwardGrip);
    const float sideForce = -std::clamp(hit.sidewaysSlip, -1.0f, 1.0f) * sideGrip;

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
