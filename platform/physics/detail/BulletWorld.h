#pragma once
// One Bullet world stepped once per fixed step. Before a step, bodies follow
// transforms moved by game code (kinematic ones always), wheels push their
// bodies and pending shape changes are applied; after it, dynamic bodies
// write their poses back, broken joints go and contact calls are delivered.
// Interpolated bodies are drawn between their last two stepped poses (see
// PoseInterpolator).
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/detail/CollisionFilter.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/PoseInterpolator.h"

#include <filesystem>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace pr {

class BulletBody;
class BulletCollider;
class BulletHinge;
class BulletWheel;
class Collider;
class FilteringDispatcher;

class BulletWorld {
public:
    // Reads the layer matrix from `layersFile` (defaults when missing).
    explicit BulletWorld(const std::filesystem::path& layersFile);
    ~BulletWorld();

    void beginFrame();
    void fixedStep(float dt);
    void animate();

    CollisionLayers& layers() { return layers_; }
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    // Places colliders added or changed since the last step; queries call it first.
    void flush();
    std::size_t touchingPairs() const { return contacts_.pairCount(); }

    // ---- Registration, from the components' enable and disable ----
    void add(BulletBody& body);
    void remove(BulletBody& body);
    void add(BulletCollider& collider);
    void remove(BulletCollider& collider);
    void add(BulletHinge& joint);
    void remove(BulletHinge& joint);
    void add(BulletWheel& wheel);
    void remove(BulletWheel& wheel);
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

    std::vector<BulletBody*> bodies_;  // parents before children once sorted
    bool bodiesSorted_ = true;
    std::vector<BulletCollider*> colliders_;
    std::vector<Ref<Collider>> queued_;
    std::vector<BulletHinge*> joints_;
    std::vector<BulletWheel*> wheels_;

    void queue(BulletCollider& c);
    void attach(BulletCollider& c, std::vector<BulletBody*>& reshaped);
    void detach(BulletCollider& c);
    void dropJointsOf(const Rigidbody& body);
    void sortBodies();
    void prepareStep(float dt);
    void simulateWheels(float dt);
    void finishStep();
};

} // namespace pr
