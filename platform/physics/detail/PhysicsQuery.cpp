/*
 * Answers ray casts and sphere overlaps against a Bullet collision world. A ray is cut to a finite
 * segment in cast, the broadphase hands RayCollector the objects near it, and each shape is tested
 * in its own space before the hits are sorted and turned into RaycastHit values. An overlap places
 * a temporary sphere and gathers colliders through OverlapCallback. Both routes filter twice:
 * candidate rules out whole bodies, then inMask rules out single colliders by layer.
 */
#include "platform/physics/detail/PhysicsQuery.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/detail/BodyLink.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/BulletCollider.h"
#include "platform/physics/detail/PhysicsInternals.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace pr {

namespace {
// Keeps the end point finite when the caller passes an infinite distance; multiplying a direction
// by infinity would put NaN into its zero components.
constexpr float kLongestRay = 1e5f;

// Filters a whole body before any shape work. With no ignoreBody the last test passes everything,
// including links whose rigidbody is null.
bool candidate(const BodyLink* link, const QueryFilter& filter) {
    if (!link || link->colliders.empty()) return false;
    if (link->trigger && !filter.hitTriggers) return false;
    return !(filter.ignoreBody && link->rigidbody == filter.ignoreBody);
}

// The range test must come first, since shifting by a negative count or by 32 and more is
// undefined. A layer outside 0 to 31 matches no mask; layer 8 matches when bit 0x100 is set.
bool inMask(const Collider* c, std::uint32_t mask) {
    const int layer = c->object().layer;
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// The fraction runs from 0 to 1 over the whole cast segment, whatever the shape, so hits on
// different shapes can be compared. The normal is in world space.
struct RayHit {
    float fraction;
    btVector3 normal;
    Collider* collider;
};

// Exact tests for boxes and spheres: Bullet's iterative convex cast drifts
// by centimetres on long boxes such as roads. Rays starting inside a shape
// do not hit it. The segment runs from `o` to `o + d`, in shape space.
std::optional<std::pair<float, btVector3>> rayBox(const btBoxShape& box, const btVector3& o, const btVector3& d) {
    // Bullet stores box extents with the margin taken off; this call returns the full box.
    const btVector3 half = box.getHalfExtentsWithMargin();
    // The part of the segment inside the slabs seen so far. Half extent 1 on x, o.x = -3 and d.x =
    // 4 give t1 = 0.5 and t2 = 1, so the ray enters at 0.5 through the -x face.
    float enter = 0, leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray is either outside them for its whole length or
        // not limited by them, and dividing by d[i] would be meaningless.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The axis follows the latest entry, which is the face really hit. It stays -1 unless some
        // entry lies beyond the start, so a ray starting on a face and heading inwards does not
        // hit.
        if (t1 > enter) enter = t1, axis = i;
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    if (axis < 0) return std::nullopt;  // starts inside
    btVector3 normal(0, 0, 0);
    // The normal points back against the ray.
    normal[axis] = d[axis] > 0 ? -1 : 1;
    return std::pair(enter, normal);
}

// Solves |o + t * d| = r for the smaller root, the entry point. With r = 0.5, o.x = -2 and d.x =
// 4: a = 16, b = -16, c = 3.75, disc = 16, so t = 12 / 32 = 0.375, which is x = -0.5.
std::optional<std::pair<float, btVector3>> raySphere(const btSphereShape& sphere, const btVector3& o, const btVector3& d) {
    const float r = sphere.getRadius();
    const float a = d.length2(), b = 2 * o.dot(d), c = o.length2() - r * r;
    if (c <= 0) return std::nullopt;  // starts inside
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return std::nullopt;
    const float t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > 1) return std::nullopt;
    // The hit point lies at distance r from the centre, so dividing by r gives a unit normal.
    return std::pair(t, (o + d * t) / r);
}

// Walks the broadphase along the ray and tests each collider's shape.
class RayCollector : public btBroadphaseRayCallback {
public:
    // The two end points must differ, because the direction is divided by their distance.
    RayCollector(const btVector3& from, const btVector3& to, const QueryFilter& filter, bool all)
        : from_(from), to_(to), length_((to - from).length()), filter_(filter), all_(all) {
        const btVector3 dir = (to - from) / length_;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction is a unit vector, so this limit is a distance and not a fraction; test
        // compares and updates it in the same unit.
        m_lambda_max = length_;
    }

    std::vector<RayHit> hits;

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const BodyLink* link = BodyLink::of(object);
        if (!candidate(link, filter_)) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // Each child is tested at its own world pose, and its index selects the collider it
            // stands for.
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                test(*object, *compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i),
                     link->colliderAt(i));
        } else {
            test(*object, *shape, object->getWorldTransform(), link->colliderAt(0));
        }
        return true;
    }

private:
    btVector3 from_, to_;
    float length_;
    QueryFilter filter_;
    bool all_;

    // Moves the ray into shape space, where boxes are axis-aligned and centred. A rigid transform
    // keeps fractions unchanged, so only the normal has to be turned back.
    void test(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, Collider* c) {
        if (!inMask(c, filter_.layerMask)) return;
        const btTransform toShape = pose.inverse();
        // The direction takes the rotation only; the translation applies to points.
        const btVector3 o = toShape * from_, d = toShape.getBasis() * (to_ - from_);
        std::optional<std::pair<float, btVector3>> hit;
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) hit = rayBox(static_cast<const btBoxShape&>(shape), o, d);
        else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) hit = raySphere(static_cast<const btSphereShape&>(shape), o, d);
        else hit = bulletRay(object, shape, pose);
        if (!hit) return;
        const float fraction = hit->first;
        // In closest mode a hit beyond the best one so far is dropped. On a ray of length 10, a
        // hit at 0.3 sets the limit to 3, and a later one at 0.5 (distance 5) is refused.
        if (!all_ && fraction * length_ > m_lambda_max) return;
        const btVector3 normal = pose.getBasis() * hit->second;
        if (all_) {
            hits.push_back({fraction, normal, c});
            return;
        }
        hits.assign(1, {fraction, normal, c});
        // Also lets the broadphase pass over objects farther away than this hit.
        m_lambda_max = fraction * length_;
    }

    // Handles the remaining shapes, such as capsules and hulls, with Bullet's own cast on this one
    // shape.
    std::optional<std::pair<float, btVector3>> bulletRay(const btCollisionObject& object, const btCollisionShape& shape,
                                                         const btTransform& pose) const {
        btCollisionWorld::ClosestRayResultCallback closest(from_, to_);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_), btTransform(btQuaternion::getIdentity(), to_),
                                        const_cast<btCollisionObject*>(&object), &shape, pose, closest);
        if (!closest.hasHit()) return std::nullopt;
        // The normal comes back in world space; hand it over in shape space like the exact tests.
        return std::pair(closest.m_closestHitFraction, pose.getBasis().transpose() * closest.m_hitNormalWorld);
    }
};

// Bullet reports contact points, possibly several for one collider; this reduces them to a list of
// distinct colliders.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, const QueryFilter& filter) : probe_(probe), filter_(filter) {}

    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return candidate(BodyLink::of(static_cast<const btCollisionObject*>(proxy->m_clientObject)), filter_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are close but still apart; a distance of zero counts as
        // touching.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the pair. The other side has a link, since
        // needsCollision refused objects without one.
        const bool probeFirst = w0->getCollisionObject() == &probe_;
        const BodyLink* link = BodyLink::of((probeFirst ? w1 : w0)->getCollisionObject());
        Collider* c = link->colliderAt(probeFirst ? index1 : index0);
        if (inMask(c, filter_.layerMask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

private:
    const btCollisionObject& probe_;
    QueryFilter filter_;
};

RaycastHit hitFrom(const Vec3& from, const Vec3& to, float length, const RayHit& h) {
    RaycastHit hit;
    hit.point = lerp(from, to, h.fraction);
    hit.normal = glm::normalize(fromBt(h.normal));
    hit.distance = h.fraction * length;
    hit.collider = h.collider;
    hit.rigidbody = PhysicsInternals::of(*h.collider).owner();
    hit.object = &h.collider->object();
    return hit;
}
} // namespace

// Shared by both ray queries. With `all` false the collector holds at most one hit, the nearest.
std::vector<RaycastHit> PhysicsQuery::cast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           const QueryFilter& filter, bool all) const {
    // Written as a negation so that a NaN distance is refused too.
    if (glm::length(direction) < kVectorEpsilon || !(maxDistance > 0)) return {};
    const float length = std::min(maxDistance, kLongestRay);
    const Vec3 to = origin + glm::normalize(direction) * length;
    RayCollector callback(toBt(origin), toBt(to), filter, all);
    world_.getBroadphase()->rayTest(toBt(origin), toBt(to), callback);
    // The broadphase visits objects in no useful order, so nearest first is established here.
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

// The probe is never added to the world and lives only for this call. The result is in contact
// order, not sorted by distance.
std::vector<Collider*> PhysicsQuery::overlapSphere(const Vec3& center, float radius, const QueryFilter& filter) const {
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback callback(probe, filter);
    world_.contactTest(&probe, callback);
    return callback.found;
}

} // namespace pr
