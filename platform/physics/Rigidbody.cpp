#include "platform/physics/Rigidbody.h"

#include "platform/core/Runtime.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace pr {

namespace {
// Bullet scales velocity by (1 - damping)^dt; drag asks for 1 / (1 + drag * dt) per step.
float dampingFor(float drag) {
    if (drag <= 0) return 0;
    const float dt = Time::fixedDeltaTime();
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}
constexpr float kMinimumMass = 1e-6f;

btVector3 unfrozen(bool x, bool y, bool z) { return btVector3(x ? 0 : 1, y ? 0 : 1, z ? 0 : 1); }
} // namespace

PR_COMPONENT(Rigidbody) {
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.field("freezePositionX", &Rigidbody::freezePositionX);
    t.field("freezePositionY", &Rigidbody::freezePositionY);
    t.field("freezePositionZ", &Rigidbody::freezePositionZ);
    t.field("freezeRotationX", &Rigidbody::freezeRotationX);
    t.field("freezeRotationY", &Rigidbody::freezeRotationY);
    t.field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    t.field("centerOfMass", &Rigidbody::centerOfMass);
    t.field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass);
    t.field("interpolation", &Rigidbody::interpolation);
}

Rigidbody::Rigidbody()
    : emptyShape_(std::make_unique<btEmptyShape>()),
      body_(std::make_unique<btRigidBody>(1.0f, nullptr, emptyShape_.get(), btVector3(1, 1, 1))) {
    link_.rigidbody = this;
    link_.dynamic = true;
    body_->setUserPointer(&link_);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
    world_ = &PhysicsWorld::of(*Runtime::current());
    world_->add(*this);
}

void Rigidbody::onDisable() {
    if (!world_) return;
    world_->remove(*this);
    world_ = nullptr;
}

// ---------------------------------------------------------------- motion

Vec3 Rigidbody::velocity() const { return fromBt(body_->getLinearVelocity()); }
void Rigidbody::setVelocity(const Vec3& v) {
    body_->setLinearVelocity(toBt(v));
    if (glm::length(v) > 0) body_->activate();
}
Vec3 Rigidbody::angularVelocity() const { return fromBt(body_->getAngularVelocity()); }
void Rigidbody::setAngularVelocity(const Vec3& w) {
    body_->setAngularVelocity(toBt(w));
    if (glm::length(w) > 0) body_->activate();
}
Vec3 Rigidbody::pointVelocity(const Vec3& p) const {
    return fromBt(body_->getVelocityInLocalPoint(toBt(p) - body_->getCenterOfMassPosition()));
}
Vec3 Rigidbody::worldCenterOfMass() const { return fromBt(body_->getCenterOfMassPosition()); }

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    addForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode) { addForce(transform().rotation() * force, mode); }

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    const float m = body_->getInvMass() > 0 ? 1.0f / body_->getInvMass() : 0.0f;
    const btVector3 offset = toBt(position) - body_->getCenterOfMassPosition();
    body_->activate();
    switch (mode) {
    case ForceMode::Force: body_->applyForce(toBt(force), offset); break;
    case ForceMode::Acceleration: body_->applyForce(toBt(force * m), offset); break;
    case ForceMode::Impulse: body_->applyImpulse(toBt(force), offset); break;
    case ForceMode::VelocityChange: body_->applyImpulse(toBt(force * m), offset); break;
    }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    // Accelerations scale by the world inertia tensor R * I * R^T.
    auto timesInertia = [&](const Vec3& t) {
        const btMatrix3x3& r = body_->getWorldTransform().getBasis();
        return r * (body_->getLocalInertia() * (r.transpose() * toBt(t)));
    };
    body_->activate();
    switch (mode) {
    case ForceMode::Force: body_->applyTorque(toBt(torque)); break;
    case ForceMode::Acceleration: body_->applyTorque(timesInertia(torque)); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::VelocityChange: body_->applyTorqueImpulse(timesInertia(torque)); break;
    }
}

void Rigidbody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier, ForceMode mode) {
    const Vec3 center = worldCenterOfMass();
    const float distance = glm::length(center - position);
    if (radius > 0 && distance >= radius) return;
    const float strength = radius > 0 ? force * (1.0f - distance / radius) : force;
    Vec3 away = center - (position - Vec3(0, upwardsModifier, 0));
    away = glm::length(away) > kVectorEpsilon ? glm::normalize(away) : Vec3(0, 1, 0);
    addForce(away * strength, mode);
}

void Rigidbody::sleep() {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::wakeUp() { body_->activate(true); }
bool Rigidbody::isSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

// ---------------------------------------------------------------- world side

Rigidbody::Settings Rigidbody::currentSettings() const {
    return {mass, drag, angularDrag, useGravity, isKinematic, automaticCenterOfMass,
            {freezePositionX, freezePositionY, freezePositionZ, freezeRotationX, freezeRotationY, freezeRotationZ},
            centerOfMass};
}

void Rigidbody::applySettings(const Vec3& gravity) {
    const Settings s = currentSettings();
    const bool centreMoved = s.centerOfMass != applied_.centerOfMass || s.automaticCenterOfMass != applied_.automaticCenterOfMass;
    applied_ = s;
    link_.dynamic = !s.isKinematic;
    body_->setDamping(dampingFor(s.drag), dampingFor(s.angularDrag));
    body_->setLinearFactor(unfrozen(s.freeze[0], s.freeze[1], s.freeze[2]));
    body_->setAngularFactor(unfrozen(s.freeze[3], s.freeze[4], s.freeze[5]));
    if (s.useGravity) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(toBt(gravity));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    if (centreMoved) rebuildCompound();
    else applyMassProperties();
    int flags = body_->getCollisionFlags();
    if (s.isKinematic) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
}

void Rigidbody::applyMassProperties() {
    if (applied_.isKinematic) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->updateInertiaTensor();
        return;
    }
    const float m = std::max(applied_.mass, kMinimumMass);
    btVector3 inertia(m / 6, m / 6, m / 6);  // a unit cube when there is no shape
    const bool singleAligned = parts().size() == 1 && partPoses_[0].getBasis() == btMatrix3x3::getIdentity();
    if (singleAligned) parts()[0]->shape()->calculateLocalInertia(m, inertia);
    else if (!parts().empty()) compound_->calculateLocalInertia(m, inertia);
    body_->setMassProps(m, inertia);
    body_->updateInertiaTensor();
}

void Rigidbody::addPart(Collider& c) { link_.colliders.push_back(&c); }

void Rigidbody::removePart(Collider& c) { std::erase(link_.colliders, &c); }

bool Rigidbody::partsChanged() const {
    if (partPoses_.size() != parts().size()) return true;
    for (size_t i = 0; i < parts().size(); ++i) {
        const Collider* c = parts()[i];
        if (&c->object() != &object() && !(c->poseIn(*this) == partPoses_[i])) return true;
    }
    return false;
}

Vec3 Rigidbody::automaticCenter() const {
    Vec3 sum(0);
    float weight = 0;
    for (size_t i = 0; i < parts().size(); ++i) {
        btVector3 lo, hi;
        parts()[i]->shape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        const float volume = std::max(extent.x() * extent.y() * extent.z(), 1e-9f);
        sum += fromBt(partPoses_[i].getOrigin()) * volume;
        weight += volume;
    }
    return weight > 0 ? sum / weight : Vec3(0);
}

void Rigidbody::rebuildCompound() {
    partPoses_.clear();
    for (Collider* c : parts()) partPoses_.push_back(c->poseIn(*this));
    comOffset_ = applied_.automaticCenterOfMass ? automaticCenter() : applied_.centerOfMass;

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts().size()));
    for (size_t i = 0; i < parts().size(); ++i) {
        btTransform child = partPoses_[i];
        child.setOrigin(child.getOrigin() - toBt(comOffset_));
        compound->addChildShape(child, parts()[i]->shape());
    }
    body_->setCollisionShape(parts().empty() ? emptyShape_.get() : static_cast<btCollisionShape*>(compound.get()));
    compound_ = std::move(compound);
    placeAtObject();
    applyMassProperties();
    body_->activate();  // a sleeping body must settle into its new shape
    if (world_) world_->refreshPairs(*body_);
}

btTransform Rigidbody::objectPose() const { return toBt(transform().position(), transform().rotation()); }

void Rigidbody::placeAtObject() {
    const btTransform pose = objectPose() * btTransform(btQuaternion::getIdentity(), toBt(comOffset_));
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    rememberTransform();
}

void Rigidbody::pushTransform() {
    link_.layer = object().layer;
    velocityBeforeStep_ = velocity();
    if (applied_.isKinematic) {
        body_->setWorldTransform(objectPose() * btTransform(btQuaternion::getIdentity(), toBt(comOffset_)));
        return;
    }
    if (!transformMoved()) return;
    placeAtObject();
    body_->activate();
    if (world_) world_->refreshAabb(*body_);
}

void Rigidbody::pullTransform() {
    if (applied_.isKinematic || !body_->isActive()) return;
    const btTransform pose = body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-comOffset_));
    transform().setPosition(fromBt(pose.getOrigin()));
    transform().setRotation(fromBt(pose.getRotation()));
}

void Rigidbody::rememberTransform() {
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
}

void Rigidbody::returnToRememberedPose() {
    transform().setPosition(lastPosition_);
    transform().setRotation(lastRotation_);
    rememberTransform();  // setting may round; that is no move by game code
}

bool Rigidbody::transformMoved() const {
    return transform().position() != lastPosition_ || transform().rotation() != lastRotation_;
}

int Rigidbody::depth() const {
    int d = 0;
    for (SceneObject* o = object().parent(); o; o = o->parent()) ++d;
    return d;
}

} // namespace pr
