#pragma once
// The physics system of a runtime: one Bullet world stepped once per fixed
// step. Before a step, bodies follow transforms moved by game code
// (kinematic ones always), wheels push their bodies and pending shape
// changes are applied; after it, dynamic bodies write their poses back,
// broken joints go and contact calls are delivered. Interpolated bodies are
// drawn between their last two stepped poses (see PoseInterpolator).
#include "platform/core/Runtime.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PoseInterpolator.h"

#include <filesystem>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace pr {

class Collider;
class FilteringDispatcher;
class HingeJoint;
class Rigidbody;
class WheelCollider;

class PhysicsWorld : public System {
public:
    // The runtime's physics world, added on first use.
    static PhysicsWorld& of(Runtime& runtime);

    // Reads the layer matrix from `layersFile` (defaults when missing).
    explicit PhysicsWorld(const std::filesystem::path& layersFile);
    ~PhysicsWorld() override;

    void beginFrame() override;
    void fixedStep(float dt) override;
    void animate(float dt) override;

    CollisionLayers& layers() { return layers_; }
    const CollisionFilter& filter() const { return filter_; }
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    // Places colliders added or changed since the last step; queries call it first.
    void flush();
    std::size_t touchingPairs() const { return contacts_.pairCount(); }

    // ---- Registration, from the components' enable and disable ----
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(HingeJoint& joint);
    void remove(HingeJoint& joint);
    void add(WheelCollider& wheel);
    void remove(WheelCollider& wheel);
    // After a body's shape changed: contacts are rebuilt and bounds updated.
    void refreshPairs(btCollisionObject& object);
    void refreshAabb(btCollisionObject& object);

private:
    CollisionLayers layers_;
    CollisionFilter filter_{layers_};
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<FilteringDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    ContactTracker contacts_;
    PoseInterpolator interpolator_;
    Vec3 gravity_;

    std::vector<Rigidbody*> bodies_;  // parents before children once sorted
    bool bodiesSorted_ = true;
    std::vector<Collider*> colliders_;
    std::vector<Ref<Collider>> queued_;
    std::vector<HingeJoint*> joints_;
    std::vector<WheelCollider*> wheels_;

    void queue(Collider& c);
    void attach(Collider& c, std::vector<Rigidbody*>& reshaped);
    void detach(Collider& c);
    void dropJointsOf(Rigidbody& body);
    void sortBodies();
    void prepareStep(float dt);
    void simulateWheels(float dt);
    void finishStep();
};

} // namespace pr
