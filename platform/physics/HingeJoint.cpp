/*
 * Exposes a hinge's settings as data fields and leaves the work to its BulletHinge, which joins
 * the current world on enable and leaves it on disable.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/physics/detail/BulletHinge.h"
#include "platform/physics/detail/PhysicsInternals.h"

namespace pr {

PR_COMPONENT(HingeJoint) {
    t.field("connectedBody", &HingeJoint::connectedBody);
    t.field("anchor", &HingeJoint::anchor);
    t.field("axis", &HingeJoint::axis);
    t.field("breakForce", &HingeJoint::breakForce);
    t.field("useLimits", &HingeJoint::useLimits);
    t.field("minAngle", &HingeJoint::minAngle);
    t.field("maxAngle", &HingeJoint::maxAngle);
    t.field("enableCollision", &HingeJoint::enableCollision);
}

HingeJoint::HingeJoint() : bullet_(std::make_unique<BulletHinge>(*this)) {}
HingeJoint::~HingeJoint() = default;

void HingeJoint::onEnable() { bullet_->join(PhysicsInternals::currentWorld()); }
void HingeJoint::onDisable() { bullet_->leave(); }

// The Bullet side answers in radians; converting here gives the same unit as minAngle and
// maxAngle.
float HingeJoint::angle() const { return glm::degrees(bullet_->angle()); }

} // namespace pr
