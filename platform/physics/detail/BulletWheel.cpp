/*
 * Models a wheel as one ray cast along the suspension, with no rigid body of its own. On a hit,
 * simulate() works out the spring and damper force first, because pushBody() scales the tyre's
 * grip by it. On a miss the wheel hangs at full travel and spinFreely() turns it from its torques
 * alone. Travel and spin carry over from step to step, while the ground hit is replaced or cleared
 * by each simulate() call. Bodies get forces here, not new velocities, so the results show after
 * the world steps.
 */
#include "platform/physics/detail/BulletWheel.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletBody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/PhysicsInternals.h"
#include "platform/physics/detail/PhysicsQuery.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace pr {

namespace {
// Sliding speed at which a tyre gives its full grip; below it the force
// grows linearly.
constexpr float kSlipSpeed = 0.5f;
constexpr float kTau = 6.28318530718f;

// The force that stops a point's motion along `dir` in one step. The wheels
// of a body share that motion, so each may give only its share: dampers and
// tyres that overshoot together shake the body.
float stoppingForce(Rigidbody& body, const Vec3& point, const Vec3& dir, float speed, int wheelsOnBody, float dt) {
    // The denominator is the velocity change a unit impulse causes at the point, so speed /
    // denominator is the stopping impulse and dividing by dt makes it a force. With speed 2,
    // denominator 0.001, dt 0.02 and 4 wheels, each may give 2 / (0.001 * 0.02 * 4) = 25000.
    const float denominator = PhysicsInternals::of(body).body().computeImpulseDenominator(toBt(point), toBt(dir));
    return std::abs(speed) / (denominator * dt * static_cast<float>(std::max(wheelsOnBody, 1)));
}
} // namespace


void BulletWheel::join(BulletWorld& world) {
    WorldMember::join(world);
    // Start fully extended, as a wheel in the air would be.
    travel_ = self_.suspensionDistance;
}

void BulletWheel::leave() {
    WorldMember::leave();
    ground_.reset();
}

void BulletWheel::simulate(BulletWorld& world, int wheelsOnBody, float dt) {
    Rigidbody* body = self_.attachedRigidbody();
    // Without a body that forces can move there is nothing to push; travel and spin keep their
    // last values.
    if (!body || body->isKinematic) {
        ground_.reset();
        return;
    }
    const Vec3 up = self_.transform().up();
    QueryFilter filter;
    filter.layerMask = world.layers().collisionMask(body->object().layer);
    filter.hitTriggers = false;
    filter.ignoreBody = body;
    // The ray starts at the top of the travel and ends where the tyre's lowest point is at full
    // extension.
    const auto hit = PhysicsQuery(world.bullet()).raycast(self_.transform().transformPoint(self_.center), -up, self_.suspensionDistance + self_.radius, filter);
    if (!hit) {
        ground_.reset();
        travel_ = self_.suspensionDistance;
        spinFreely(dt);
        return;
    }
    // With distance 0.3, radius 0.4 and a hit at 0.5, travel is 0.1 and compression 0.2. A hit
    // closer than the radius clamps to travel 0, full compression.
    travel_ = std::clamp(hit->distance - self_.radius, 0.0f, self_.suspensionDistance);
    const float compression = self_.suspensionDistance - travel_;
    // The body's own speed along the axis, not the change since the last
    // step: a lagging damper shakes the car.
    const float compressionSpeed = -glm::dot(body->pointVelocity(hit->point), up);

    WheelHit h;
    h.point = hit->point;
    h.normal = hit->normal;
    h.collider = hit->collider;
    const JointSpring& s = self_.suspensionSpring;
    const float damping = std::min(s.damper * std::abs(compressionSpeed), stoppingForce(*body, h.point, up, compressionSpeed, wheelsOnBody, dt));
    // Damping adds to the push while compressing and takes from it while extending. The floor at 0
    // keeps the suspension from pulling the body down to the ground.
    h.force = std::max(0.0f, s.spring * (compression - s.targetPosition * self_.suspensionDistance) + std::copysign(damping, compressionSpeed));
    const Vec3 steered = glm::angleAxis(glm::radians(self_.steerAngle), up) * self_.transform().forward();
    // Flatten the steered direction onto the ground plane; if it points straight along the normal
    // nothing is left to normalize, so the unsteered forward is used.
    const Vec3 alongGround = steered - h.normal * glm::dot(steered, h.normal);
    h.forwardDir = glm::length(alongGround) > kVectorEpsilon ? glm::normalize(alongGround) : self_.transform().forward();
    h.sidewaysDir = glm::cross(h.normal, h.forwardDir);
    // pushBody() also fills in the slips, so the hit is stored after it.
    pushBody(*body, h, wheelsOnBody, dt);
    ground_ = h;
}

void BulletWheel::pushBody(Rigidbody& body, WheelHit& hit, int wheelsOnBody, float dt) {
    const Vec3 v = body.pointVelocity(hit.point);
    const float along = glm::dot(v, hit.forwardDir);
    const float across = glm::dot(v, hit.sidewaysDir);
    const float forwardGrip = self_.forwardFriction * hit.force;
    const float sideGrip = self_.sidewaysFriction * hit.force;

    // Capped at the stopping force, so brakes can halt the wheel's point but not throw it
    // backwards.
    const float braking = std::copysign(std::min(self_.brakeTorque / self_.radius, stoppingForce(body, hit.point, hit.forwardDir, along, wheelsOnBody, dt)), along);
    const float drive = self_.motorTorque / self_.radius - braking;
    // Demand over available grip: beyond 1 or -1 the force below is clamped.
    hit.forwardSlip = forwardGrip > 0 ? drive / forwardGrip : 0.0f;
    hit.sidewaysSlip = across / kSlipSpeed;
    const float forwardForce = std::clamp(drive, -forwardGrip, forwardGrip);
    // Sliding at 0.25 gives a slip of 0.5 and so half the side grip, unless the stopping force is
    // smaller still.
    const float sideForce = -std::copysign(
        std::min({std::abs(hit.sidewaysSlip) * sideGrip, sideGrip, stoppingForce(body, hit.point, hit.sidewaysDir, across, wheelsOnBody, dt)}), across);

    const Vec3 wheelCentre = self_.transform().transformPoint(self_.center) - self_.transform().up() * travel_;
    body.addForceAtPosition(self_.transform().up() * hit.force, hit.point);
    body.addForceAtPosition(hit.forwardDir * forwardForce + hit.sidewaysDir * sideForce, wheelCentre);

    // On the ground the wheel rolls with the body's speed, even when the drive exceeds the grip.
    spinSpeed_ = along / self_.radius;
    spinAngle_ = std::fmod(spinAngle_ + spinSpeed_ * dt, kTau);
}

void BulletWheel::spinFreely(float dt) {
    // Inertia of a solid disc, with a floor so that a zero mass or radius does not divide by zero.
    const float inertia = std::max(0.5f * self_.mass * self_.radius * self_.radius, 1e-4f);
    spinSpeed_ += self_.motorTorque / inertia * dt;
    const float braking = self_.brakeTorque / inertia * dt;
    // A brake strong enough to pass zero in this step stops the wheel exactly, instead of making
    // it swing back and forth.
    spinSpeed_ = std::abs(spinSpeed_) <= braking ? 0.0f : spinSpeed_ - std::copysign(braking, spinSpeed_);
    spinAngle_ = std::fmod(spinAngle_ + spinSpeed_ * dt, kTau);
}

} // namespace pr
