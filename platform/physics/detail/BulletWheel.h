#pragma once
// The simulation of a WheelCollider, run by the world before each step: the
// ray to the ground, the suspension's push and the tyre's grip, and the
// wheel's travel and spin that its pose shows.
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/WorldMember.h"

#include <optional>

namespace pr {


class BulletWheel : public WorldMember<BulletWheel> {
public:
    explicit BulletWheel(WheelCollider& wheel) : self_(wheel) {}

    // Also ready the travel, or forget the ground.
    void join(BulletWorld& world);
    void leave();

    WheelCollider& wheel() const { return self_; }
    void simulate(BulletWorld& world, int wheelsOnBody, float dt);

    const std::optional<WheelHit>& ground() const { return ground_; }
    float travel() const { return travel_; }
    float spinSpeed() const { return spinSpeed_; }
    float spinAngle() const { return spinAngle_; }

private:
    WheelCollider& self_;
    std::optional<WheelHit> ground_;
    float travel_ = 0;     // metres below the top of the travel
    float spinSpeed_ = 0;  // radians per second
    float spinAngle_ = 0;

    void spinFreely(float dt);
    void pushBody(Rigidbody& body, WheelHit& hit, int wheelsOnBody, float dt);
};

} // namespace pr
