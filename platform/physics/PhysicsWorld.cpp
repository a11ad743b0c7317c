/*
 * Passes the runtime's frame, fixed step and animation calls on to the owned BulletWorld, which
 * also holds the layer matrix.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/BulletWorld.h"

namespace pr {

PhysicsWorld& PhysicsWorld::of(Runtime& runtime) {
    // Looking first keeps a single world per runtime: later calls find the one added below, and
    // the layers file is not read again.
    if (auto* w = runtime.system<PhysicsWorld>()) return *w;
    const auto file = std::filesystem::path(runtime.contentDir()) / "physics" / "layers.json";
    return static_cast<PhysicsWorld&>(runtime.addSystem(std::make_unique<PhysicsWorld>(file)));
}

PhysicsWorld::PhysicsWorld(const std::filesystem::path& layersFile) : bullet_(std::make_unique<BulletWorld>(layersFile)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::beginFrame() { bullet_->beginFrame(); }
void PhysicsWorld::fixedStep(float dt) { bullet_->fixedStep(dt); }
void PhysicsWorld::animate(float) { bullet_->animate(); }

CollisionLayers& PhysicsWorld::layers() { return bullet_->layers(); }
std::size_t PhysicsWorld::touchingPairs() const { return bullet_->touchingPairs(); }

} // namespace pr
