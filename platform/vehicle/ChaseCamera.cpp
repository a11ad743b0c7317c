#include "platform/vehicle/ChaseCamera.h"

#include "platform/audio/SoundListener.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriveInput.h"
#include "platform/vehicle/VehicleSettings.h"

#include <algorithm>
#include <cmath>

namespace pr {

PR_COMPONENT(ChaseCamera) {
    t.field("target", &ChaseCamera::target);
    t.field("distance", &ChaseCamera::distance);
    t.field("height", &ChaseCamera::height);
    t.field("lookHeight", &ChaseCamera::lookHeight);
    t.field("lookAhead", &ChaseCamera::lookAhead);
    t.field("followRate", &ChaseCamera::followRate);
    t.field("wallMargin", &ChaseCamera::wallMargin);
    t.field("nearFactor", &ChaseCamera::nearFactor);
    t.field("farFactor", &ChaseCamera::farFactor);
    t.field("shakeSpeed", &ChaseCamera::shakeSpeed);
    t.field("shakeStrength", &ChaseCamera::shakeStrength);
    t.method("Snap", &ChaseCamera::snap);
}

PR_COMPONENT(OrbitCamera) {
    t.field("target", &OrbitCamera::target);
    t.field("distance", &OrbitCamera::distance);
    t.field("height", &OrbitCamera::height);
    t.field("lookHeight", &OrbitCamera::lookHeight);
}

namespace {
// Nearer than this to the car, the view would sit in its roof.
constexpr float kNearestView = 1.5f;
// The saloon the distance and height are set for: its tail behind its
// centre and its roof above it, metres.
constexpr float kSaloonTail = 2.4f;
constexpr float kSaloonRoof = 1.6f;

// The view and the ears go together: the sound is heard from the camera in use.
void setCameraOn(Component& carrier, bool on) {
    if (Camera* camera = carrier.object().getComponentInChildren<Camera>(true)) camera->setEnabled(on);
    if (SoundListener* ears = carrier.object().getComponentInChildren<SoundListener>(true)) ears->setEnabled(on);
}

Vec3 flatForward(const Transform& t) {
    Vec3 f = t.forward();
    f.y = 0;
    return glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0, 0, 1);
}

// `from` turned about the vertical the `share` of the way to `to` (both flat
// and of unit length), the short way round; all the way round too, for a
// view swinging to look back.
Vec3 turnedToward(const Vec3& from, const Vec3& to, float share) {
    const float angle = std::atan2(glm::cross(from, to).y, glm::dot(from, to));
    return glm::normalize(glm::angleAxis(angle * share, Vec3(0, 1, 0)) * from);
}

// How much longer behind its centre (x) and taller (y) a car is than the
// saloon the cameras' distances are set for, from its renderers.
Vec2 beyondSaloon(const SceneObject& car) {
    float tail = 0, roof = 0;
    const Mat4 toCar = glm::inverse(car.transform().localToWorld());
    for (const MeshRenderer* r : car.getComponentsInChildren<MeshRenderer>()) {
        const Mat4 m = toCar * r->transform().localToWorld();
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const Vec3 p(m * Vec4(x, y, z, 1));
                    tail = std::max(tail, -p.z);
                    roof = std::max(roof, p.y);
                }
    }
    return {std::max(0.0f, tail - kSaloonTail), std::max(0.0f, roof - kSaloonRoof)};
}

// A body's velocity, or nothing for an object without one.
Vec3 velocityOf(const SceneObject& o) {
    const Rigidbody* body = o.getComponent<Rigidbody>();
    return body ? body->velocity() : Vec3(0);
}
} // namespace

// ---- ChaseCamera ----

void ChaseCamera::onEnable() {
    setCameraOn(*this, true);
    readOptions();
    placed_ = false;
}

void ChaseCamera::readOptions() {
    const float factors[] = {nearFactor, 1.0f, farFactor};
    scale_ = factors[DriveOptions::chaseDistance()];
    shakes_ = DriveOptions::cameraShake();
}

void ChaseCamera::onDisable() { setCameraOn(*this, false); }

Vec3 ChaseCamera::desiredPosition() const {
    const Vec3 car = target->transform().position();
    return car - heading_ * (distance + reach_) * scale_ + Vec3(0, (height + rise_) * scale_, 0);
}

void ChaseCamera::fitToTarget() {
    fitted_ = target.get();
    const Vec2 beyond = beyondSaloon(*target);
    reach_ = beyond.x;
    rise_ = beyond.y;
}

// Behind the direction of travel once moving forward, behind the nose when
// slow; in front of it, looking back, while reversing.
Vec3 ChaseCamera::wantedHeading(const Vec3& velocity) const {
    const Vec3 nose = flatForward(target->transform());
    const CarController* car = target->getComponent<CarController>();
    const float along = glm::dot(velocity, nose);
    if (car && car->reversing() && along < -1) return -nose;
    return glm::length(velocity) > 3 && along > 0 ? glm::normalize(velocity) : nose;
}

Vec3 ChaseCamera::keepOutOfWalls(const Vec3& from, const Vec3& wanted) const {
    const Vec3 path = wanted - from;
    const float length = glm::length(path);
    if (length < 1e-3f) return wanted;
    const Vec3 dir = path / length;
    float clear = length;
    // Three rays side by side stand in for a sphere cast of the margin's radius.
    const Vec3 across = glm::cross(dir, Vec3(0, 1, 0));
    const Vec3 side = glm::length(across) > 1e-4f ? glm::normalize(across) * wallMargin : Vec3(wallMargin, 0, 0);
    const auto nearestWall = [&](const Vec3& start, const Vec3& way, float reach) {
        float nearest = reach;
        for (const RaycastHit& hit :
             Physics::raycastAll(start, way, reach + wallMargin, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
            // Walls are static; cars (this one too) pass by and must not make the view jump.
            if (!hit.rigidbody) nearest = std::min(nearest, hit.distance - wallMargin);
        return nearest;
    };
    for (const Vec3& offset : {Vec3(0), side, -side}) clear = std::min(clear, nearestWall(from + offset, dir, length));
    if (clear >= kNearestView) return from + dir * clear;
    // Backed against a wall: look down from over the car, under any roof above it.
    const float rise = std::max(0.0f, nearestWall(from, Vec3(0, 1, 0), height * scale_));
    return from + dir * std::max(clear, 0.0f) + Vec3(0, rise, 0);
}

Vec3 ChaseCamera::shakeOffset(const Vec3& velocity, float dt) {
    const float lost = glm::length(velocity - lastVelocity_);
    lastVelocity_ = velocity;
    if (shakes_ && lost > shakeSpeed) shake_ = std::max(shake_, (lost - shakeSpeed) * shakeStrength + 0.1f);
    if (!shakes_) shake_ = 0;
    shake_ *= std::exp(-dt / 0.25f);
    if (shake_ < 1e-3f) return Vec3(0);
    shakeClock_ += dt;
    // Three unrelated wobbles: a shake, not a sway.
    return shake_ * Vec3(std::sin(shakeClock_ * 53), std::sin(shakeClock_ * 71 + 1), std::sin(shakeClock_ * 61 + 2));
}

void ChaseCamera::snap() {
    if (!target) return;
    if (target.get() != fitted_) fitToTarget();
    heading_ = flatForward(target->transform());
    smoothed_ = desiredPosition();
    placed_ = true;
    lateUpdate();
}

void ChaseCamera::lateUpdate() {
    if (!target) return;
    if (!placed_ || target.get() != fitted_) {
        snap();
        return;
    }
    const float dt = Time::deltaTime();
    const float blend = 1 - std::exp(-followRate * dt);
    const Vec3 fullVelocity = velocityOf(*target);
    Vec3 velocity = fullVelocity;
    velocity.y = 0;
    heading_ = turnedToward(heading_, wantedHeading(velocity), blend);
    smoothed_ += (desiredPosition() - smoothed_) * blend;

    const Vec3 car = target->transform().position();
    const Vec3 lookFrom = car + Vec3(0, lookHeight, 0);
    lookingBack_ = DriveInput::reading().lookBack;
    if (lookingBack_) {
        // A mirror, not a swing: at once, in front of the car looking back over it.
        const Vec3 nose = flatForward(target->transform());
        const Vec3 front = car + nose * (distance + reach_) * scale_ + Vec3(0, (height + rise_) * scale_, 0);
        transform().setPosition(keepOutOfWalls(lookFrom, front));
        transform().lookAt(lookFrom - nose * distance);
        return;
    }
    transform().setPosition(keepOutOfWalls(lookFrom, smoothed_) + shakeOffset(fullVelocity, dt));
    transform().lookAt(lookFrom + velocity * lookAhead);
}

// ---- OrbitCamera ----

void OrbitCamera::onEnable() { setCameraOn(*this, true); }
void OrbitCamera::onDisable() { setCameraOn(*this, false); }

void OrbitCamera::lateUpdate() {
    if (!target) return;
    if (target.get() != fitted_) {
        fitted_ = target.get();
        beyond_ = beyondSaloon(*target);
    }
    const Vec3 centre = target->transform().position() + Vec3(0, lookHeight, 0);
    transform().setPosition(centre - flatForward(transform()) * (distance + beyond_.x) +
                            Vec3(0, height + beyond_.y - lookHeight, 0));
    transform().lookAt(centre);
}

// ---- Switching ----

void switchCarCamera() {
    Runtime* rt = Runtime::current();
    if (!rt) return;
    ChaseCamera* chase = rt->findObjectOfType<ChaseCamera>(true);
    OrbitCamera* orbit = rt->findObjectOfType<OrbitCamera>(true);
    if (!chase || !orbit) return;
    const bool toOrbit = chase->enabled();
    if (toOrbit) {
        // Start the orbit from where the chase view stood.
        orbit->transform().setRotation(chase->transform().rotation());
    }
    chase->setEnabled(!toOrbit);
    orbit->setEnabled(toOrbit);
}

} // namespace pr
