/*
 * Keeps Bullet's objects in step with the registered components and runs the fixed step. Colliders
 * are not placed when they register: they are queued, and flush() makes them part of a body's
 * compound or gives them an object of their own. fixedStep() settles all pending changes, steps
 * Bullet, then writes poses back and reports contacts. Game code can run during those reports, so
 * they come last. The lists hold plain pointers, so a component must be removed before it is
 * destroyed.
 */
#include "platform/physics/detail/BulletWorld.h"

#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/BulletBody.h"
#include "platform/physics/detail/BulletCollider.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/BulletHinge.h"
#include "platform/physics/detail/BulletWheel.h"
#include "platform/physics/detail/FilteringDispatcher.h"
#include "platform/physics/detail/PhysicsInternals.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>

namespace pr {

// Bullet keeps plain pointers to these parts. The world is declared after them and so is destroyed
// before them.
BulletWorld::BulletWorld(const std::filesystem::path& layersFile)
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

// Defined here, where the types held by the unique_ptr members are complete.
BulletWorld::~BulletWorld() = default;

// ---------------------------------------------------------------- registration

void BulletWorld::add(BulletBody& body) {
    bodies_.push_back(&body);
    bodiesSorted_ = false;
    // Settings go in before the body is added, as Bullet decides then whether it is static or
    // moving.
    body.applySettings(gravity_);
    world_->addRigidBody(&body.body());
    // Colliders already in the world may belong to this body now.
    body.rigidbody().object().forEachInHierarchy(
        [&](SceneObject& o) {
            for (Collider* c : o.getComponents<Collider>())
                if (BulletCollider& bc = PhysicsInternals::of(*c); bc.inWorld()) queue(bc);
        },
        false);
}

void BulletWorld::remove(BulletBody& body) {
    interpolator_.forget(body);
    // Constraints point at the Bullet body, so they must go before it does.
    dropJointsOf(body.rigidbody());
    world_->removeRigidBody(&body.body());
    for (BulletCollider* c : colliders_)
        if (c->owner() == &body.rigidbody()) {
            detach(*c);
            // A collider that stays enabled gets a new place at the next flush: under another
            // body, or standing alone.
            queue(*c);
        }
    body.rebuildCompound();
    std::erase(bodies_, &body);
}

void BulletWorld::add(BulletCollider& collider) {
    colliders_.push_back(&collider);
    queue(collider);
}

void BulletWorld::remove(BulletCollider& collider) {
    std::erase(colliders_, &collider);
    Rigidbody* owner = collider.owner();
    // Read before detach(), which clears the owner.
    const bool wasPart = owner && !collider.standalone();
    detach(collider);
    // The compound must not keep the shape that goes with the collider.
    if (wasPart) PhysicsInternals::of(*owner).rebuildCompound();
    // The entry may still be in queued_; with the flag down, flush() skips it.
    collider.queued = false;
    contacts_.forget(collider.collider());
}

void BulletWorld::add(BulletHinge& joint) { joints_.push_back(&joint); }

void BulletWorld::remove(BulletHinge& joint) {
    // The world holds a plain pointer to the constraint, so it lets go before the joint drops it.
    if (joint.constraint()) world_->removeConstraint(joint.constraint());
    joint.dropConstraint();
    std::erase(joints_, &joint);
}

void BulletWorld::add(BulletWheel& wheel) { wheels_.push_back(&wheel); }
void BulletWorld::remove(BulletWheel& wheel) { std::erase(wheels_, &wheel); }

void BulletWorld::dropJointsOf(const Rigidbody& body) {
    // The joints stay registered, so prepareStep() can make their constraints again once
    // buildConstraint() succeeds.
    for (BulletHinge* j : joints_)
        if (j->constraint() && j->involves(body)) {
            world_->removeConstraint(j->constraint());
            j->dropConstraint();
        }
}

void BulletWorld::refreshPairs(btCollisionObject& object) {
    // An object without a broadphase handle is not in the world and has no pairs to refresh.
    if (!object.getBroadphaseHandle()) return;
    // Drops the cached algorithms of the object's pairs, and their contacts with them; the next
    // step computes new ones against the changed shape.
    world_->getPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher_.get());
    world_->updateSingleAabb(&object);
}

void BulletWorld::refreshAabb(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_->updateSingleAabb(&object);
}

// ---------------------------------------------------------------- placing colliders

void BulletWorld::queue(BulletCollider& c) {
    // The flag keeps a collider from being queued twice; the Ref lets flush() skip one destroyed
    // while waiting.
    if (c.queued) return;
    c.queued = true;
    queued_.emplace_back(&c.collider());
}

void BulletWorld::detach(BulletCollider& c) {
    // Test for a standalone object first: a trigger under a body has both an owner and an object
    // of its own.
    if (c.standalone()) {
        world_->removeCollisionObject(c.standalone());
        c.dropStandalone();
    } else if (c.owner()) {
        PhysicsInternals::of(*c.owner()).removePart(c.collider());
    }
    c.setOwner(nullptr);
}

void BulletWorld::attach(BulletCollider& c, std::vector<BulletBody*>& reshaped) {
    Rigidbody* body = c.collider().attachedRigidbody();
    c.setOwner(body);
    // Solid colliders of a body join its compound. Triggers, and colliders without a body, get
    // their own collision object.
    if (body && !c.builtAsTrigger()) {
        BulletBody& b = PhysicsInternals::of(*body);
        b.addPart(c.collider());
        reshaped.push_back(&b);
        return;
    }
    c.makeStandalone(body);
    world_->addCollisionObject(c.standalone());
}

void BulletWorld::flush() {
    if (queued_.empty()) return;
    std::vector<Ref<Collider>> work;
    // Taking the list first leaves queued_ empty for anything queued while this loop runs.
    work.swap(queued_);
    std::vector<BulletBody*> reshaped;
    for (Ref<Collider>& ref : work) {
        if (!ref) continue;
        BulletCollider& c = PhysicsInternals::of(*ref);
        if (!c.queued) continue;
        c.queued = false;
        // The old body loses a part and needs a rebuild too; note it before detach() clears the
        // owner.
        if (c.owner() && !c.standalone()) reshaped.push_back(&PhysicsInternals::of(*c.owner()));
        detach(c);
        if (c.needsRebuild()) c.rebuildShape();
        attach(c, reshaped);
    }
    // A body that gained three colliders is listed three times; removing duplicates gives it one
    // rebuild.
    std::sort(reshaped.begin(), reshaped.end());
    reshaped.erase(std::unique(reshaped.begin(), reshaped.end()), reshaped.end());
    for (BulletBody* b : reshaped)
        if (b->inWorld()) b->rebuildCompound();
}

// ---------------------------------------------------------------- stepping

void BulletWorld::beginFrame() { interpolator_.restore(); }

void BulletWorld::fixedStep(float dt) {
    prepareStep(dt);
    interpolator_.stepStarting(bodies_);
    // With zero substeps Bullet advances by exactly dt in one step and keeps no leftover time.
    world_->stepSimulation(dt, 0, dt);
    finishStep();
}

void BulletWorld::animate() {
    interpolator_.draw(static_cast<float>(Runtime::current()->clock().fixedStepFraction()));
}

void BulletWorld::sortBodies() {
    if (bodiesSorted_) return;
    // Parents come first because moving a parent also moves its children; a child's own pose must
    // be written afterwards.
    std::stable_sort(bodies_.begin(), bodies_.end(), [](BulletBody* a, BulletBody* b) { return a->depth() < b->depth(); });
    bodiesSorted_ = true;
}

void BulletWorld::prepareStep(float dt) {
    if (Physics::gravity != gravity_) {
        gravity_ = Physics::gravity;
        world_->setGravity(toBt(gravity_));
    }
    sortBodies();
    // Reshaped, or re-parented under another body.
    for (BulletCollider* c : colliders_)
        if (c->needsRebuild() || c->owner() != c->collider().attachedRigidbody()) queue(*c);
    // Flush before the bodies are handled, so their settings and poses apply to the current set of
    // parts.
    flush();
    for (BulletBody* b : bodies_) {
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
    // Standalone poses follow once the bodies are done, and their bounds are updated so rays and
    // pairs find them at the new place.
    for (BulletCollider* c : colliders_)
        if (c->standalone() && c->syncStandalonePose()) refreshAabb(*c->standalone());
    // Tried every step until both bodies are in the world. Bullet's flag means "disable
    // collisions", hence the negation.
    for (BulletHinge* j : joints_)
        if (!j->constraint() && j->buildConstraint()) world_->addConstraint(j->constraint(), !j->joint().enableCollision);
    // Wheels go last, so their rays meet colliders already placed for this step.
    simulateWheels(dt);
}

void BulletWorld::simulateWheels(float dt) {
    if (wheels_.empty()) return;
    std::unordered_map<const Rigidbody*, int> wheelsOnBody;
    // Wheels without a body share the null key; simulate() returns early for them.
    for (BulletWheel* w : wheels_) ++wheelsOnBody[w->wheel().attachedRigidbody()];
    for (BulletWheel* w : wheels_) w->simulate(*this, wheelsOnBody[w->wheel().attachedRigidbody()], dt);
}

void BulletWorld::finishStep() {
    for (BulletBody* b : bodies_) b->pullTransform();
    // A second pass, because writing a later body's pose could still move transforms beneath it.
    for (BulletBody* b : bodies_) b->rememberTransform();
    interpolator_.stepFinished();
    // Bullet disables a constraint that exceeds its breaking impulse. Gather these first, so
    // breakApart() does not run while joints_ is being walked.
    std::vector<Ref<HingeJoint>> broken;
    for (BulletHinge* j : joints_)
        if (j->constraint() && !j->constraint()->isEnabled()) broken.emplace_back(&j->joint());
    for (Ref<HingeJoint>& j : broken) {
        if (!j) continue;
        BulletHinge& hinge = PhysicsInternals::of(*j);
        world_->removeConstraint(hinge.constraint());
        hinge.breakApart();
    }
    contacts_.update(*dispatcher_, filter_);
}

} // namespace pr
