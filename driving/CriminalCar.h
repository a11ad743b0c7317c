#pragma once
// The two rules on a criminal car: a ramming by the player (relative speed
// 5 or more, at most one every 2 seconds) costs it health, and reaching a
// trigger tagged "Destination" means it escaped and the mission fails.
#include "platform/core/Component.h"

class CriminalCar : public pr::Component {
public:
    int hitCount = 3;  // rammings that empty a full bar
    static constexpr float kMinHitSpeed = 5;
    static constexpr float kCoolDown = 2;

    bool coolingDown() const { return coolingDown_; }
    // The ramming rule, apart from the physics contact that raises it.
    void rammed(const std::string& otherTag, int contacts, float relativeSpeed);

    void onCollisionEnter(const pr::Collision& collision) override;
    void onTriggerEnter(pr::Collider& other) override;

private:
    bool coolingDown_ = false;
};
