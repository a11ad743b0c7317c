/*
 * Answers ray casts and sphere overlaps by collecting results through Bullet callbacks. Filtering
 * has two stages: candidate turns away whole Bullet objects by their BodyLink, then inMask tests
 * the single collider that was hit, since the colliders of one body can be on different layers.
 * Both ray casts go through cast, which sorts the accepted hits and converts them to RaycastHit.
 * The overlap tests a temporary sphere that is not added to the world.
 */
#include "platform/physics/PhysicsQuery.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyLink.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace pr {

namespace {
constexpr float kLongestRay = 1e5f;

// Refusing objects without a link or colliders here is what lets both addSingleResult methods use
// the link without a null test.
bool candidate(const BodyLink* link, const QueryFilter& filter) {
    if (!link || link->colliders.empty()) return false;
    if (link->trigger && !filter.hitTriggers) return false;
    // The first test keeps an unset ignoreBody from matching links that have no body.
    return !(filter.ignoreBody && link->rigidbody == filter.ignoreBody);
}

bool inMask(const Collider* c, std::uint32_t mask) {
    const int layer = c->object().layer;
    // The range is tested before the shift, because shifting a 32-bit value by a negative count or
    // by 32 or more is undefined.
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const QueryFilter& filter, bool all) : filter_(filter), all_(all) {}

    struct Hit {
        float fraction;
        btVector3 normal;
        Collider* collider;
    };
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return candidate(BodyLink::of(static_cast<const btCollisionObject*>(proxy->m_clientObject)), filter_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const BodyLink* link = BodyLink::of(r.m_collisionObject);
        // For a compound, Bullet passes the child's number in m_triangleIndex; without shape info
        // the first collider is taken.
        Collider* c = link->colliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
        // Returning the unchanged fraction does not shorten the ray, so a collider outside the
        // mask cannot hide one behind it.
        if (!inMask(c, filter_.layerMask)) return m_closestHitFraction;
        // A local normal is only rotated into world space, since a direction has no position to
        // translate.
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all_) {
            hits.push_back({r.m_hitFraction, normal, c});
            m_collisionObject = r.m_collisionObject;
            // The fraction stays at its starting value, so farther hits keep being reported.
            return m_closestHitFraction;
        }
        // Shortening the ray makes Bullet look only for nearer hits from now on, so replacing the
        // single entry each time ends with the closest one.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, {r.m_hitFraction, normal, c});
        return r.m_hitFraction;
    }

private:
    QueryFilter filter_;
    bool all_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, const QueryFilter& filter) : probe_(probe), filter_(filter) {}

    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return candidate(BodyLink::of(static_cast<const btCollisionObject*>(proxy->m_clientObject)), filter_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance means the surfaces are close but still apart; zero or less counts as
        // touching.
        if (cp.getDistance() > 0) return 0;
        // The probe can be either side of the pair, so it is recognised by address to pick the
        // other object and the child index that goes with it.
        const bool probeFirst = w0->getCollisionObject() == &probe_;
        const BodyLink* link = BodyLink::of((probeFirst ? w1 : w0)->getCollisionObject());
        Collider* c = link->colliderAt(probeFirst ? index1 : index0);
        // One collider can produce several contact points, but is listed once.
        if (inMask(c, filter_.layerMask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

private:
    const btCollisionObject& probe_;
    QueryFilter filter_;
};

// The fraction runs from 0 at `from` to 1 at `to`: on a ray of length 200, a fraction of 0.25 is a
// distance of 50.
RaycastHit hitFrom(const Vec3& from, const Vec3& to, float length, const RayCallback::Hit& h) {
    RaycastHit hit;
    hit.point = lerp(from, to, h.fraction);
    hit.normal = glm::normalize(fromBt(h.normal));
    hit.distance = h.fraction * length;
    hit.collider = h.collider;
    hit.rigidbody = h.collider->owner();
    hit.object = &h.collider->object();
    return hit;
}
} // namespace

std::vector<RaycastHit> PhysicsQuery::cast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           const QueryFilter& filter, bool all) const {
    // A direction too short to normalise gives no hits, nor does a distance that is zero, negative
    // or NaN; the negated comparison is what catches NaN.
    if (glm::length(direction) < kVectorEpsilon || !(maxDistance > 0)) return {};
    // The ray needs a finite end point, and a distance worked out as fraction times length needs a
    // finite length.
    const float length = std::min(maxDistance, kLongestRay);
    const Vec3 to = origin + glm::normalize(direction) * length;
    RayCallback callback(filter, all);
    world_.rayTest(toBt(origin), toBt(to), callback);
    // Hits can arrive in any order in the all mode; a single cast has at most one to sort.
    std::sort(callback.hits.begin(), callback.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    out.reserve(callback.hits.size());
    for (const auto& h : callback.hits) out.push_back(hitFrom(origin, to, length, h));
    return out;
}

std::optional<RaycastHit> PhysicsQuery::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                const QueryFilter& filter) const {
    std::vector<RaycastHit> hits = cast(origin, direction, maxDistance, filter, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsQuery::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 const QueryFilter& filter) const {
    return cast(origin, direction, maxDistance, filter, true);
}

std::vector<Collider*> PhysicsQuery::overlapSphere(const Vec3& center, float radius, const QueryFilter& filter) const {
    // A negative radius is treated as zero. The sphere is declared before the probe that points to
    // it, so it outlives the probe.
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback callback(probe, filter);
    world_.contactTest(&probe, callback);
    return callback.found;
}

} // namespace pr
