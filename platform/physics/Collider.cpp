#include "platform/physics/Collider.h"

#include "platform/core/Runtime.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

namespace pr {

PR_COMPONENT(Collider) {
    t.field("center", &Collider::center);
    t.field("isTrigger", &Collider::isTrigger);
}

Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        if (Rigidbody* body = o->getComponent<Rigidbody>(); body && body->inWorld()) return body;
    return nullptr;
}

void Collider::onEnable() {
    world_ = &PhysicsWorld::of(*Runtime::current());
    world_->add(*this);
}

void Collider::onDisable() {
    if (!world_) return;
    world_->remove(*this);
    world_ = nullptr;
}

bool Collider::needsRebuild() const {
    return !shape_ || shapeFieldsChanged() || center != builtCenter_ || isTrigger != builtTrigger_ ||
           transform().lossyScale() != builtScale_;
}

void Collider::rebuildShape() {
    builtScale_ = transform().lossyScale();
    builtCenter_ = center;
    builtTrigger_ = isTrigger;
    shape_ = buildShape(glm::abs(builtScale_));
}

btTransform Collider::worldShapePose() const {
    const Quat rotation = transform().rotation();
    return toBt(transform().position() + rotation * (center * transform().lossyScale()), rotation);
}

btTransform Collider::poseIn(const Rigidbody& body) const {
    const btTransform bodyPose = toBt(body.transform().position(), body.transform().rotation());
    return bodyPose.inverse() * worldShapePose();
}

void Collider::makeStandalone(Rigidbody* follow) {
    standalone_ = std::make_unique<btCollisionObject>();
    standalone_->setCollisionShape(shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (follow) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    standalone_->setCollisionFlags(flags);
    link_ = BodyLink{follow, {this}, builtTrigger_, false, object().layer};
    standalone_->setUserPointer(&link_);
    const btTransform pose = worldShapePose();
    standalone_->setWorldTransform(pose);
    standalonePosition_ = fromBt(pose.getOrigin());
    standaloneRotation_ = fromBt(pose.getRotation());
}

void Collider::dropStandalone() { standalone_.reset(); }

bool Collider::syncStandalonePose() {
    link_.layer = object().layer;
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
