#include "platform/vehicle/AIDriver.h"

#include "platform/core/SceneObject.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace pr {

PR_COMPONENT(AIDriver) {
    t.field("route", &AIDriver::route);
    t.field("brakeZones", &AIDriver::brakeZones);
    t.field("cruiseSpeed", &AIDriver::cruiseSpeed);
    t.field("reachDistance", &AIDriver::reachDistance);
    t.field("steerGain", &AIDriver::steerGain);
    t.field("loop", &AIDriver::loop);
}

PR_COMPONENT(BrakeZone) { t.field("speedLimit", &BrakeZone::speedLimit); }

namespace {
// Full throttle this far (km/h) below the target speed, full brake this far above.
constexpr float kSpeedBand = 8;
// Sharp turns ahead are taken slower: km/h off per degree of heading error.
constexpr float kCornerSlowdown = 0.6f;
constexpr float kMinCornerSpeed = 18;
} // namespace

bool BrakeZone::contains(const Vec3& worldPoint) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
    const Vec3 half = glm::abs(transform().lossyScale()) * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

void AIDriver::onEnable() {
    car_ = getComponent<CarController>();
    if (car_) car_->driver = CarDriver::AI;
}

void AIDriver::onDisable() {
    if (car_) car_->setCommand({});
}

float AIDriver::zoneLimit(const Vec3& position) const {
    float limit = cruiseSpeed;
    if (!brakeZones || !brakeZones->activeInHierarchy()) return limit;
    for (const auto& child : brakeZones->children())
        if (child->activeSelf())
            if (BrakeZone* zone = child->getComponent<BrakeZone>(); zone && zone->contains(position))
                limit = std::min(limit, zone->speedLimit);
    return limit;
}

float AIDriver::targetSpeed() const { return target_; }

void AIDriver::fixedUpdate() {
    if (!car_) return;
    DriveCommand c;
    const int count = route ? route->childCount() : 0;
    if (!route || !route->activeInHierarchy() || count == 0 || finished_) {
        // The handbrake, not the pedal: held at a standstill the pedal reverses.
        target_ = 0;
        c.handbrake = true;
        car_->setCommand(c);
        return;
    }
    current_ = std::clamp(current_, 0, count - 1);
    const Vec3 position = transform().position();
    Vec3 goal = route->child(current_)->transform().position();
    Vec3 flat = goal - position;
    flat.y = 0;
    if (glm::length(flat) < reachDistance) {
        if (current_ + 1 < count) ++current_;
        else if (loop) current_ = 0;
        else finished_ = true;
        goal = route->child(current_)->transform().position();
        flat = goal - position;
        flat.y = 0;
    }

    // Heading error in the car's own frame: positive when the point lies to the right.
    const Vec3 local = glm::inverse(transform().rotation()) * flat;
    const float error = std::atan2(local.x, local.z);
    c.steer = std::clamp(error * steerGain, -1.0f, 1.0f);

    const float corner = std::max(kMinCornerSpeed, cruiseSpeed - glm::degrees(std::abs(error)) * kCornerSlowdown);
    // What the car can do and no more: no catch-up boost, not even downhill.
    target_ = std::min({zoneLimit(position), corner, car_->topSpeed});
    const float speed = car_->forwardSpeed() * 3.6f;
    const float gap = target_ - speed;
    c.throttle = std::clamp(gap / kSpeedBand, 0.0f, 1.0f);
    // Brake only while moving forward, or the pedal would select reverse.
    c.brake = speed > 1 ? std::clamp(-gap / kSpeedBand, 0.0f, 1.0f) : 0.0f;
    car_->setCommand(c);
}

} // namespace pr
