/*
 * Creates, drops and breaks the Bullet constraint behind a HingeJoint. buildConstraint returns
 * false until the bodies it needs are in a world, and for good once broken_ is set. bodyA_ and
 * bodyB_ are filled only while a constraint exists, which is what involves relies on.
 */
#include "platform/physics/detail/BulletHinge.h"

#include "platform/core/Runtime.h"
#include "platform/physics/detail/BulletBody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/PhysicsInternals.h"

#include <btBulletDynamicsCommon.h>

namespace pr {

BulletHinge::BulletHinge(HingeJoint& joint) : self_(joint) {}
BulletHinge::~BulletHinge() = default;

float BulletHinge::angle() const { return hinge_ ? hinge_->getHingeAngle() : 0.0f; }

btTypedConstraint* BulletHinge::constraint() const { return hinge_.get(); }

bool BulletHinge::buildConstraint() {
    // A destroyed connectedBody refuses the build, while one that was never set is null and hinges
    // the body to the world instead.
    if (broken_ || self_.connectedBody.destroyed()) return false;
    Rigidbody* a = self_.getComponent<Rigidbody>();
    Rigidbody* b = self_.connectedBody.get();
    if (!a || !PhysicsInternals::of(*a).inWorld() || (b && !PhysicsInternals::of(*b).inWorld())) return false;

    const btVector3 pivot = toBt(self_.transform().transformPoint(self_.anchor));
    const btVector3 direction = toBt(glm::normalize(self_.transform().rotation() * self_.axis));
    auto local = [](const btRigidBody& body, const btVector3& p, const btVector3& d) {
        // Bullet's frame sits at the centre of mass, so the pivot is converted with the body's own
        // pose, not the object's. The axis is a direction and is only rotated.
        const btTransform& pose = body.getWorldTransform();
        return std::pair(pose.inverse() * p, pose.getBasis().transpose() * d);
    };
    btRigidBody& bodyA = PhysicsInternals::of(*a).body();
    const auto [pivotA, axisA] = local(bodyA, pivot, direction);
    if (b) {
        btRigidBody& bodyB = PhysicsInternals::of(*b).body();
        const auto [pivotB, axisB] = local(bodyB, pivot, direction);
        hinge_ = std::make_unique<btHingeConstraint>(bodyA, bodyB, pivotA, pivotB, axisA, axisB);
    } else {
        hinge_ = std::make_unique<btHingeConstraint>(bodyA, pivotA, axisA);
    }
    // Bullet compares impulses per step, so the force is multiplied by the step time: 1000 at 0.02
    // s gives 20.
    hinge_->setBreakingImpulseThreshold(self_.breakForce * Time::fixedDeltaTime());
    if (self_.useLimits) hinge_->setLimit(glm::radians(self_.minAngle), glm::radians(self_.maxAngle));
    bodyA_ = a;
    bodyB_ = b;
    return true;
}

void BulletHinge::dropConstraint() {
    hinge_.reset();
    bodyA_ = bodyB_ = nullptr;
}

bool BulletHinge::involves(const Rigidbody& body) const { return bodyA_ == &body || bodyB_ == &body; }

void BulletHinge::breakApart() {
    broken_ = true;
    dropConstraint();
    // Handlers may add or destroy components, so the loop runs over a copied list of references
    // and checks each one before calling it.
    std::vector<Ref<Component>> listeners;
    for (const auto& c : self_.object().components()) listeners.emplace_back(c.get());
    for (Ref<Component>& c : listeners)
        if (c && c->isActiveAndEnabled()) c->callMethod("onJointBreak", self_.breakForce);
    if (Runtime* rt = Runtime::current()) rt->destroy(&self_);
}

} // namespace pr
