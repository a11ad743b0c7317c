#include "platform/vehicle/ChaseCamera.h"

#include "platform/audio/SoundListener.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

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
    t.method("Snap", &ChaseCamera::snap);
}

PR_COMPONENT(OrbitCamera) {
    t.field("target", &OrbitCamera::target);
    t.field("distance", &OrbitCamera::distance);
    t.field("height", &OrbitCamera::height);
    t.field("lookHeight", &OrbitCamera::lookHeight);
}

namespace {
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

// A body's velocity, or nothing for an object without one.
Vec3 velocityOf(const SceneObject& o) {
    const Rigidbody* body = o.getComponent<Rigidbody>();
    return body ? body->velocity() : Vec3(0);
}
} // namespace

// ---- ChaseCamera ----

void ChaseCamera::onEnable() {
    setCameraOn(*this, true);
    placed_ = false;
}

void ChaseCamera::onDisable() { setCameraOn(*this, false); }

Vec3 ChaseCamera::desiredPosition() const {
    const Vec3 car = target->transform().position();
    return car - heading_ * distance + Vec3(0, height, 0);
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
    for (const Vec3& offset : {Vec3(0), side, -side})
        for (const RaycastHit& hit : Physics::raycastAll(from + offset, dir, length + wallMargin,
                                                         Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
            // Walls are static; cars (this one too) pass by and must not make the view jump.
            if (!hit.rigidbody) clear = std::min(clear, hit.distance - wallMargin);
    return from + dir * std::max(clear, 0.5f);
}

void ChaseCamera::snap() {
    if (!target) return;
    heading_ = flatForward(target->transform());
    smoothed_ = desiredPosition();
    placed_ = true;
    lateUpdate();
}

void ChaseCamera::lateUpdate() {
    if (!target) return;
    if (!placed_) {
        snap();
        return;
    }
    const float dt = Time::deltaTime();
    const float blend = 1 - std::exp(-followRate * dt);
    // Swing behind the direction of travel once moving, behind the nose when slow or reversing.
    Vec3 velocity = velocityOf(*target);
    velocity.y = 0;
    const Vec3 nose = flatForward(target->transform());
    const Vec3 wantedHeading = glm::length(velocity) > 3 && glm::dot(velocity, nose) > 0 ? glm::normalize(velocity) : nose;
    const Vec3 turned = heading_ + (wantedHeading - heading_) * blend;
    if (glm::length(turned) > 1e-4f) heading_ = glm::normalize(turned);
    smoothed_ += (desiredPosition() - smoothed_) * blend;

    const Vec3 car = target->transform().position();
    const Vec3 lookFrom = car + Vec3(0, lookHeight, 0);
    transform().setPosition(keepOutOfWalls(lookFrom, smoothed_));
    const Vec3 lookAt = lookFrom + velocity * lookAhead;
    transform().lookAt(lookAt);
}

// ---- OrbitCamera ----

void OrbitCamera::onEnable() { setCameraOn(*this, true); }
void OrbitCamera::onDisable() { setCameraOn(*this, false); }

void OrbitCamera::lateUpdate() {
    if (!target) return;
    const Vec3 centre = target->transform().position() + Vec3(0, lookHeight, 0);
    transform().setPosition(centre - flatForward(transform()) * distance + Vec3(0, height - lookHeight, 0));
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
