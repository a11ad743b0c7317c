#pragma once
// Hinges this object's Rigidbody to another body, or to the world when
// connectedBody is unset, about `axis` through `anchor` (both in the
// object's local space). When the joint's force exceeds breakForce it
// breaks: the object's components hear "onJointBreak" (a registered method
// taking the break force) and the joint is destroyed.
#include "platform/core/Component.h"

#include <limits>
#include <memory>

namespace pr {

class BulletHinge;
class Rigidbody;
struct PhysicsInternals;

class HingeJoint : public Component {
public:
    HingeJoint();
    ~HingeJoint() override;

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0};
    Vec3 axis{1, 0, 0};
    float breakForce = std::numeric_limits<float>::infinity();
    bool useLimits = false;
    float minAngle = -180;  // degrees
    float maxAngle = 180;
    bool enableCollision = false;  // between the two hinged bodies

    // Degrees turned since the joint was made.
    float angle() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend struct PhysicsInternals;
    std::unique_ptr<BulletHinge> bullet_;
};

} // namespace pr
