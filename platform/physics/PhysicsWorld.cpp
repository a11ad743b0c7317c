#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FilteringDispatcher.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>

namespace pr {

PhysicsWorld& PhysicsWorld::of(Runtime& runtime) {
    if (auto* w = runtime.system<PhysicsWorld>()) return *w;
    const auto file = std::filesystem::path(runtime.contentDir()) / "physics" / "layers.json";
    return static_cast<PhysicsWorld&>(runtime.addSystem(std::make_unique<PhysicsWorld>(file)));
}

PhysicsWorld::PhysicsWorld(const std::filesystem::path& layersFile)
    : layers_(CollisionLayers::load(layersFile)),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<FilteringDispatcher>(config_.get(), filter_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      gravity_(Physics::gravity) {
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    world_->setGravity(toBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() = default;

// ---------------------------------------------------------------- registration

void PhysicsWorld::add(Rigidbody& body) {
    bodies_.push_back(&body);
    bodiesSorted_ = false;
    body.applySettings(gravity_);
    world_->addRigidBody(&body.body());
    // Colliders already in the world may belong to this body now.
    body.object().forEachInHierarchy(
        [&](SceneObject& o) {
            for (Collider* c : o.getComponents<Collider>())
                if (c->inWorld()) queue(*c);
        },
        false);
}

void PhysicsWorld::remove(Rigidbody& body) {
    interpolator_.forget(body);
    dropJointsOf(body);
    world_->removeRigidBody(&body.body());
    for (Collider* c : colliders_)
        if (c->owner() == &body) {
            detach(*c);
            queue(*c);
        }
    body.rebuildCompound();
    std::erase(bodies_, &body);
}

void PhysicsWorld::add(Collider& collider) {
    colliders_.push_back(&collider);
    queue(collider);
}

void PhysicsWorld::remove(Collider& collider) {
    std::erase(colliders_, &collider);
    Rigidbody* owner = collider.owner();
    const bool wasPart = owner && !collider.standalone();
    detach(collider);
    // The compound must not keep the shape that goes with the collider.
    if (wasPart) owner->rebuildCompound();
    collider.queued = false;
    contacts_.forget(collider);
}

void PhysicsWorld::add(HingeJoint& joint) { joints_.push_back(&joint); }

void PhysicsWorld::remove(HingeJoint& joint) {
    if (joint.constraint()) world_->removeConstraint(joint.constraint());
    joint.dropConstraint();
    std::erase(joints_, &joint);
}

void PhysicsWorld::add(WheelCollider& wheel) { wheels_.push_back(&wheel); }
void PhysicsWorld::remove(WheelCollider& wheel) { std::erase(wheels_, &wheel); }

void PhysicsWorld::dropJointsOf(Rigidbody& body) {
    for (HingeJoint* j : joints_)
        if (j->constraint() && j->involves(body)) {
            world_->removeConstraint(j->constraint());
            j->dropConstraint();
        }
}

void PhysicsWorld::refreshPairs(btCollisionObject& object) {
    if (!object.getBroadphaseHandle()) return;
    world_->getPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher_.get());
    world_->updateSingleAabb(&object);
}

void PhysicsWorld::refreshAabb(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_->updateSingleAabb(&object);
}

// ---------------------------------------------------------------- placing colliders

void PhysicsWorld::queue(Collider& c) {
    if (c.queued) return;
    c.queued = true;
    queued_.emplace_back(&c);
}

void PhysicsWorld::detach(Collider& c) {
    if (c.standalone()) {
        world_->removeCollisionObject(c.standalone());
        c.dropStandalone();
    } else if (c.owner()) {
        c.owner()->removePart(c);
    }
    c.setOwner(nullptr);
}

void PhysicsWorld::attach(Collider& c, std::vector<Rigidbody*>& reshaped) {
    Rigidbody* body = c.attachedRigidbody();
    c.setOwner(body);
    if (body && !c.builtAsTrigger()) {
        body->addPart(c);
        reshaped.push_back(body);
        return;
    }
    c.makeStandalone(body);
    world_->addCollisionObject(c.standalone());
}

void PhysicsWorld::flush() {
    if (queued_.empty()) return;
    std::vector<Ref<Collider>> work;
    work.swap(queued_);
    std::vector<Rigidbody*> reshaped;
    for (Ref<Collider>& ref : work) {
        Collider* c = ref.get();
        if (!c || !c->queued) continue;
        c->queued = false;
        if (c->owner() && !c->standalone()) reshaped.push_back(c->owner());
        detach(*c);
        if (c->needsRebuild()) c->rebuildShape();
        attach(*c, reshaped);
    }
    std::sort(reshaped.begin(), reshaped.end());
    reshaped.erase(std::unique(reshaped.begin(), reshaped.end()), reshaped.end());
    for (Rigidbody* b : reshaped)
        if (b->inWorld()) b->rebuildCompound();
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::beginFrame() { interpolator_.restore(); }

void PhysicsWorld::fixedStep(float dt) {
    prepareStep(dt);
    interpolator_.stepStarting(bodies_);
    world_->stepSimulation(dt, 0, dt);
    finishStep();
}

void PhysicsWorld::animate(float /*dt*/) {
    interpolator_.draw(static_cast<float>(Runtime::current()->clock().fixedStepFraction()));
}

void PhysicsWorld::sortBodies() {
    if (bodiesSorted_) return;
    std::stable_sort(bodies_.begin(), bodies_.end(), [](Rigidbody* a, Rigidbody* b) { return a->depth() < b->depth(); });
    bodiesSorted_ = true;
}

void PhysicsWorld::prepareStep(float dt) {
    if (Physics::gravity != gravity_) {
        gravity_ = Physics::gravity;
        world_->setGravity(toBt(gravity_));
    }
    sortBodies();
    // Reshaped, or re-parented under another body.
    for (Collider* c : colliders_)
        if (c->needsRebuild() || c->owner() != c->attachedRigidbody()) queue(*c);
    flush();
    for (Rigidbody* b : bodies_) {
        if (b->partsChanged()) b->rebuildCompound();
        if (b->settingsChanged()) {
            // Bullet sorts bodies into static and moving ones when they are added.
            const bool readd = b->kinematicChanged();
            if (readd) world_->removeRigidBody(&b->body());
            b->applySettings(gravity_);
            if (readd) world_->addRigidBody(&b->body());
        }
        b->pushTransform();
    }
    for (Collider* c : colliders_)
        if (c->standalone() && c->syncStandalonePose()) refreshAabb(*c->standalone());
    for (HingeJoint* j : joints_)
        if (!j->constraint() && j->buildConstraint()) world_->addConstraint(j->constraint(), !j->enableCollision);
    simulateWheels(dt);
}

void PhysicsWorld::simulateWheels(float dt) {
    if (wheels_.empty()) return;
    std::unordered_map<const Rigidbody*, int> wheelsOnBody;
    for (WheelCollider* w : wheels_) ++wheelsOnBody[w->attachedRigidbody()];
    for (WheelCollider* w : wheels_) w->simulate(*this, wheelsOnBody[w->attachedRigidbody()], dt);
}

void PhysicsWorld::finishStep() {
    for (Rigidbody* b : bodies_) b->pullTransform();
    for (Rigidbody* b : bodies_) b->rememberTransform();
    interpolator_.stepFinished();
    std::vector<Ref<HingeJoint>> broken;
    for (HingeJoint* j : joints_)
        if (j->constraint() && !j->constraint()->isEnabled()) broken.emplace_back(j);
    for (Ref<HingeJoint>& j : broken) {
        if (!j) continue;
        world_->removeConstraint(j->constraint());
        j->breakApart();
    }
    contacts_.update(*dispatcher_, filter_);
}

} // namespace pr
