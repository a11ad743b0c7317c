#include "platform/physics/HingeJoint.h"

#include "platform/core/Runtime.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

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

HingeJoint::HingeJoint() = default;
HingeJoint::~HingeJoint() = default;

void HingeJoint::onEnable() {
    world_ = &PhysicsWorld::of(*Runtime::current());
    world_->add(*this);
}

void HingeJoint::onDisable() {
    if (!world_) return;
    world_->remove(*this);
    world_ = nullptr;
}

float HingeJoint::angle() const { return hinge_ ? glm::degrees(hinge_->getHingeAngle()) : 0.0f; }

btTypedConstraint* HingeJoint::constraint() const { return hinge_.get(); }

bool HingeJoint::buildConstraint() {
    if (broken_ || connectedBody.destroyed()) return false;
    Rigidbody* a = getComponent<Rigidbody>();
    Rigidbody* b = connectedBody.get();
    if (!a || !a->inWorld() || (b && !b->inWorld())) return false;

    const btVector3 pivot = toBt(transform().transformPoint(anchor));
    const btVector3 direction = toBt(glm::normalize(transform().rotation() * axis));
    auto local = [](const Rigidbody& body, const btVector3& p, const btVector3& d) {
        const btTransform& pose = body.body().getWorldTransform();
        return std::pair(pose.inverse() * p, pose.getBasis().transpose() * d);
    };
    const auto [pivotA, axisA] = local(*a, pivot, direction);
    if (b) {
        const auto [pivotB, axisB] = local(*b, pivot, direction);
        hinge_ = std::make_unique<btHingeConstraint>(a->body(), b->body(), pivotA, pivotB, axisA, axisB);
    } else {
        hinge_ = std::make_unique<btHingeConstraint>(a->body(), pivotA, axisA);
    }
    hinge_->setBreakingImpulseThreshold(breakForce * Time::fixedDeltaTime());
    if (useLimits) hinge_->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
    bodyA_ = a;
    bodyB_ = b;
    return true;
}

void HingeJoint::dropConstraint() {
    hinge_.reset();
    bodyA_ = bodyB_ = nullptr;
}

bool HingeJoint::involves(const Rigidbody& body) const { return bodyA_ == &body || bodyB_ == &body; }

void HingeJoint::breakApart() {
    broken_ = true;
    dropConstraint();
    std::vector<Ref<Component>> listeners;
    for (const auto& c : object().components()) listeners.emplace_back(c.get());
    for (Ref<Component>& c : listeners)
        if (c && c->isActiveAndEnabled()) c->callMethod("onJointBreak", breakForce);
    if (Runtime* rt = Runtime::current()) rt->destroy(this);
}

} // namespace pr
