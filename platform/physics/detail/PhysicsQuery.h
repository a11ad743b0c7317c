#pragma once
// Ray casts and overlaps over one Bullet world, filtered by layer mask,
// trigger interaction and, for a body's own probes, the body itself.
#include "platform/physics/Physics.h"

class btCollisionWorld;

namespace pr {

struct QueryFilter {
    std::uint32_t layerMask = Physics::DefaultRaycastLayers;
    bool hitTriggers = true;
    const Rigidbody* ignoreBody = nullptr;
};

class PhysicsQuery {
public:
    explicit PhysicsQuery(btCollisionWorld& world) : world_(world) {}

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance, const QueryFilter& filter) const;
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, const QueryFilter& filter) const;
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, const QueryFilter& filter) const;

private:
    btCollisionWorld& world_;
    std::vector<RaycastHit> cast(const Vec3& origin, const Vec3& direction, float maxDistance, const QueryFilter& filter, bool all) const;
};

} // namespace pr
