/*
 * Builds a collider's Bullet shape and works out where it sits, either relative to a body or as a
 * collision object of its own. The built... values record what the shape was made from, so
 * needsRebuild can spot a change by exact comparison. rebuildShape has to run before
 * makeStandalone, and syncStandalonePose needs the object that makeStandalone creates.
 */
#include "platform/physics/detail/BulletCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ShapeBuilder.h"

#include <btBulletCollisionCommon.h>

namespace pr {

BulletCollider::BulletCollider(Collider& collider) : self_(collider) {}
BulletCollider::~BulletCollider() = default;

bool BulletCollider::needsRebuild() const {
    return !shape_ || self_.center != builtCenter_ || self_.isTrigger != builtTrigger_ ||
           transform().lossyScale() != builtScale_ || self_.shape() != builtShape_;
}

void BulletCollider::rebuildShape() {
    builtScale_ = transform().lossyScale();
    builtCenter_ = self_.center;
    builtTrigger_ = self_.isTrigger;
    builtShape_ = self_.shape();
    // Sizes use the absolute scale because a mirrored axis would make them negative; the sign
    // still counts in worldShapePose, where it moves the centre.
    shape_ = buildBulletShape(builtShape_, glm::abs(builtScale_), self_.typeInfo().name + " on \"" + self_.object().path() + "\"");
}

btTransform BulletCollider::worldShapePose() const {
    const Quat rotation = transform().rotation();
    // The centre is scaled per axis before rotating: centre (1,0,0) under scale (-2,1,1) lands 2
    // units along negative x.
    return toBt(transform().position() + rotation * (self_.center * transform().lossyScale()), rotation);
}

btTransform BulletCollider::poseIn(const Rigidbody& body) const {
    const btTransform bodyPose = toBt(body.transform().position(), body.transform().rotation());
    return bodyPose.inverse() * worldShapePose();
}

void BulletCollider::makeStandalone(Rigidbody* follow) {
    standalone_ = std::make_unique<btCollisionObject>();
    standalone_->setCollisionShape(shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // With a body to follow, the object is kinematic instead of static, since it is expected to
    // move. Its link names that body but stays non-dynamic, as the solver does not move it.
    if (follow) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    standalone_->setCollisionFlags(flags);
    link_ = BodyLink{follow, {&self_}, builtTrigger_, false, self_.object().layer};
    standalone_->setUserPointer(&link_);
    const btTransform pose = worldShapePose();
    standalone_->setWorldTransform(pose);
    standalonePosition_ = fromBt(pose.getOrigin());
    standaloneRotation_ = fromBt(pose.getRotation());
}

void BulletCollider::dropStandalone() { standalone_.reset(); }

bool BulletCollider::syncStandalonePose() {
    // Refreshed before the early return, so a layer change arrives even when the collider has not
    // moved.
    link_.layer = self_.object().layer;
    const btTransform pose = worldShapePose();
    const Vec3 position = fromBt(pose.getOrigin());
    const Quat rotation = fromBt(pose.getRotation());
    if (position == standalonePosition_ && rotation == standaloneRotation_) return false;
    standalonePosition_ = position;
    standaloneRotation_ = rotation;
    standalone_->setWorldTransform(pose);
    return true;
}

} // namespace pr
