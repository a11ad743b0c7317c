/*
 * Keeps one Bullet body in step with its Rigidbody. Fields go in through applySettings, the linked
 * colliders become one compound in rebuildCompound, and poses travel in through pushTransform
 * before a step and out through pullTransform after it. comOffset_ converts between the object's
 * origin and Bullet's centre-of-mass frame. pullTransform does not record the pose it writes, so
 * rememberTransform must follow it, or the next pushTransform would take simulated motion for a
 * move by game code.
 */
#include "platform/physics/detail/BulletBody.h"

#include "platform/core/Time.h"
#include "platform/physics/detail/BulletCollider.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/PhysicsInternals.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace pr {

namespace {
// Bullet scales velocity by (1 - damping)^dt; drag asks for 1 / (1 + drag * dt) per step.
float dampingFor(float drag) {
    if (drag <= 0) return 0;
    const float dt = Time::fixedDeltaTime();
    // Solves (1 - damping)^dt = 1 / (1 + drag * dt). With drag 1 and dt 0.02 the damping is about
    // 0.63, and 0.37^0.02 gives back the wanted 0.98 per step.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}
constexpr float kMinimumMass = 1e-6f;

btVector3 unfrozen(bool x, bool y, bool z) { return btVector3(x ? 0 : 1, y ? 0 : 1, z ? 0 : 1); }
} // namespace

BulletBody::BulletBody(Rigidbody& rigidbody)
    : self_(rigidbody),
      emptyShape_(std::make_unique<btEmptyShape>()),
      body_(std::make_unique<btRigidBody>(1.0f, nullptr, emptyShape_.get(), btVector3(1, 1, 1))) {
    // Bullet keeps raw pointers to the link and the shape, so both must stay in place while the
    // body exists. The mass of 1 given above lasts until applySettings.
    link_.rigidbody = &rigidbody;
    link_.dynamic = true;
    body_->setUserPointer(&link_);
}

BulletBody::~BulletBody() = default;

BulletBody::Settings BulletBody::currentSettings() const {
    const Rigidbody& r = self_;
    return {r.mass, r.drag, r.angularDrag, r.useGravity, r.isKinematic, r.automaticCenterOfMass,
            {r.freezePositionX, r.freezePositionY, r.freezePositionZ, r.freezeRotationX, r.freezeRotationY, r.freezeRotationZ},
            r.centerOfMass};
}

void BulletBody::applySettings(const Vec3& gravity) {
    const Settings s = currentSettings();
    // Must be compared before applied_ is overwritten. A moved centre shifts every child in the
    // compound, so it needs a full rebuild; other changes need only new mass properties.
    const bool centreMoved = s.centerOfMass != applied_.centerOfMass || s.automaticCenterOfMass != applied_.automaticCenterOfMass;
    applied_ = s;
    link_.dynamic = !s.isKinematic;
    body_->setDamping(dampingFor(s.drag), dampingFor(s.angularDrag));
    body_->setLinearFactor(unfrozen(s.freeze[0], s.freeze[1], s.freeze[2]));
    body_->setAngularFactor(unfrozen(s.freeze[3], s.freeze[4], s.freeze[5]));
    if (s.useGravity) {
        // Without the flag, Bullet gives a body the world's gravity when it is added, which would
        // override useGravity being off.
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(toBt(gravity));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    if (centreMoved) rebuildCompound();
    else applyMassProperties();
    // Read only now because setMassProps sets or clears the static flag depending on whether the
    // mass is zero; an earlier copy would undo that when written back.
    int flags = body_->getCollisionFlags();
    if (s.isKinematic) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // setActivationState cannot leave DISABLE_DEACTIVATION, so the state has to be forced for
        // the body to be able to sleep again.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
}

void BulletBody::applyMassProperties() {
    if (applied_.isKinematic) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->updateInertiaTensor();
        return;
    }
    // Bullet reads mass 0 as immovable, so a zero or negative field is raised to a tiny mass that
    // still moves.
    const float m = std::max(applied_.mass, kMinimumMass);
    btVector3 inertia(m / 6, m / 6, m / 6);  // a unit cube when there is no shape
    const bool singleAligned = parts().size() == 1 && partPoses_[0].getBasis() == btMatrix3x3::getIdentity();
    // A compound estimates inertia from its bounding box. Asking a lone unrotated shape directly
    // is more exact: a sphere of mass 1 and radius 0.5 gets 0.1 per axis instead of about 0.17.
    if (singleAligned) PhysicsInternals::of(*parts()[0]).shape()->calculateLocalInertia(m, inertia);
    else if (!parts().empty()) compound_->calculateLocalInertia(m, inertia);
    body_->setMassProps(m, inertia);
    body_->updateInertiaTensor();
}

void BulletBody::addPart(Collider& c) { link_.colliders.push_back(&c); }

void BulletBody::removePart(Collider& c) { std::erase(link_.colliders, &c); }

bool BulletBody::partsChanged() const {
    if (partPoses_.size() != parts().size()) return true;
    for (size_t i = 0; i < parts().size(); ++i) {
        const Collider* c = parts()[i];
        // Colliders on the body's own object move along with it, so only those on other objects
        // can shift relative to it.
        if (&c->object() != &self_.object() && !(PhysicsInternals::of(*c).poseIn(self_) == partPoses_[i])) return true;
    }
    return false;
}

Vec3 BulletBody::automaticCenter() const {
    Vec3 sum(0);
    float weight = 0;
    for (size_t i = 0; i < parts().size(); ++i) {
        btVector3 lo, hi;
        PhysicsInternals::of(*parts()[i]).shape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        // Weights are bounding-box volumes: volume 1 at x = 0 and volume 3 at x = 4 put the centre
        // at x = 3. The floor keeps flat shapes from weighing nothing.
        const float volume = std::max(extent.x() * extent.y() * extent.z(), 1e-9f);
        sum += fromBt(partPoses_[i].getOrigin()) * volume;
        weight += volume;
    }
    return weight > 0 ? sum / weight : Vec3(0);
}

void BulletBody::rebuildCompound() {
    partPoses_.clear();
    // Poses come first because automaticCenter reads them.
    for (Collider* c : parts()) partPoses_.push_back(PhysicsInternals::of(*c).poseIn(self_));
    comOffset_ = applied_.automaticCenterOfMass ? automaticCenter() : applied_.centerOfMass;

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts().size()));
    for (size_t i = 0; i < parts().size(); ++i) {
        btTransform child = partPoses_[i];
        // Shifting each child back by the offset puts the centre of mass at the compound's origin,
        // where Bullet expects it.
        child.setOrigin(child.getOrigin() - toBt(comOffset_));
        compound->addChildShape(child, PhysicsInternals::of(*parts()[i]).shape());
    }
    // The body must take the new shape before the next line frees the old compound, or it would
    // point at deleted memory.
    body_->setCollisionShape(parts().empty() ? emptyShape_.get() : static_cast<btCollisionShape*>(compound.get()));
    compound_ = std::move(compound);
    placeAtObject();
    applyMassProperties();
    body_->activate();  // a sleeping body must settle into its new shape
    if (world_) world_->refreshPairs(*body_);
}

btTransform BulletBody::objectPose() const { return toBt(transform().position(), transform().rotation()); }

void BulletBody::placeAtObject() {
    const btTransform pose = objectPose() * btTransform(btQuaternion::getIdentity(), toBt(comOffset_));
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    rememberTransform();
}

void BulletBody::pushTransform() {
    link_.layer = self_.object().layer;
    velocityBeforeStep_ = self_.velocity();
    if (applied_.isKinematic) {
        // The interpolation transform is left at the old pose on purpose: Bullet derives a
        // kinematic body's velocity from the difference, which lets it push others.
        body_->setWorldTransform(objectPose() * btTransform(btQuaternion::getIdentity(), toBt(comOffset_)));
        return;
    }
    // An untouched transform leaves Bullet's own pose alone, so a resting body is not woken and no
    // rounding creeps in.
    if (!transformMoved()) return;
    placeAtObject();
    body_->activate();
    if (world_) world_->refreshAabb(*body_);
}

void BulletBody::pullTransform() {
    if (applied_.isKinematic || !body_->isActive()) return;
    // Undoes the offset added in placeAtObject: with offset (0,1,0) and no rotation, a Bullet pose
    // at (5,1,0) puts the object at (5,0,0).
    const btTransform pose = body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-comOffset_));
    transform().setPosition(fromBt(pose.getOrigin()));
    transform().setRotation(fromBt(pose.getRotation()));
}

void BulletBody::rememberTransform() {
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
}

void BulletBody::returnToRememberedPose() {
    transform().setPosition(lastPosition_);
    transform().setRotation(lastRotation_);
    rememberTransform();  // setting may round; that is no move by game code
}

bool BulletBody::transformMoved() const {
    return transform().position() != lastPosition_ || transform().rotation() != lastRotation_;
}

int BulletBody::depth() const {
    int d = 0;
    for (SceneObject* o = self_.object().parent(); o; o = o->parent()) ++d;
    return d;
}

} // namespace pr
