#pragma once
// The physics system of a runtime: one world stepped once per fixed step.
// Game code reaches physics through the components and Physics; this is the
// part the runtime holds. What it does with Bullet lives in
// detail/BulletWorld.h.
#include "platform/core/Runtime.h"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace pr {

class BulletWorld;
class CollisionLayers;
struct PhysicsInternals;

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

    CollisionLayers& layers();
    // Pairs of colliders touching or overlapping after the latest step.
    std::size_t touchingPairs() const;

private:
    friend struct PhysicsInternals;
    std::unique_ptr<BulletWorld> bullet_;
};

} // namespace pr
