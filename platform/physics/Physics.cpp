/*
 * Gives static access to the physics world of the current runtime. Ray casts and overlaps flush
 * that world, then run a PhysicsQuery on its Bullet world with a filter built from the mask and
 * the trigger choice. Layer calls go to the world's matrix without a flush. With no current
 * runtime, queries find nothing, layer changes are dropped and name lookups use the built-in
 * names.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Runtime.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/PhysicsInternals.h"
#include "platform/physics/detail/PhysicsQuery.h"

#include <btBulletDynamicsCommon.h>

namespace pr {

namespace {
// PhysicsWorld::of adds the system when the runtime has none, so even a name lookup can create the
// world and read its layers file.
BulletWorld* world() {
    Runtime* rt = Runtime::current();
    return rt ? &PhysicsInternals::of(PhysicsWorld::of(*rt)) : nullptr;
}

QueryFilter filterOf(std::uint32_t mask, QueryTriggerInteraction triggers) {
    QueryFilter f;
    f.layerMask = mask;
    // UseGlobal is resolved at each query, so a change to queriesHitTriggers takes effect from the
    // next one.
    f.hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                                   : triggers == QueryTriggerInteraction::Collide;
    return f;
}

// The world with its pending colliders placed, ready to be queried.
BulletWorld* readyWorld() {
    BulletWorld* w = world();
    if (w) w->flush();
    return w;
}
} // namespace

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    BulletWorld* w = readyWorld();
    if (!w) return std::nullopt;
    return PhysicsQuery(w->bullet()).raycast(origin, direction, maxDistance, filterOf(layerMask, triggers));
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    BulletWorld* w = readyWorld();
    if (!w) return {};
    return PhysicsQuery(w->bullet()).raycastAll(origin, direction, maxDistance, filterOf(layerMask, triggers));
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    BulletWorld* w = readyWorld();
    if (!w) return {};
    return PhysicsQuery(w->bullet()).overlapSphere(center, radius, filterOf(layerMask, triggers));
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    // The matrix stores which pairs collide, so the flag is inverted here and again in the getter.
    if (BulletWorld* w = world()) w->layers().setCollides(a, b, !ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    BulletWorld* w = world();
    // An invalid layer counts as ignored when there is a world, because collides is false for it;
    // without a world the answer is false.
    return w && !w->layers().collides(a, b);
}

int Physics::nameToLayer(std::string_view name) {
    BulletWorld* w = world();
    return w ? w->layers().layerOf(name) : CollisionLayers().layerOf(name);
}

std::string Physics::layerToName(int layer) {
    BulletWorld* w = world();
    // Returning a copy matters here: the fallback CollisionLayers is a temporary and its names die
    // with it.
    return w ? w->layers().name(layer) : CollisionLayers().name(layer);
}

std::uint32_t Physics::getMask(std::initializer_list<std::string_view> layerNames) {
    BulletWorld* w = world();
    // With the built-in names, {"Water", "Watr"} gives 0x10: Water is layer 4 and the unknown name
    // adds no bit.
    return w ? w->layers().maskOf(layerNames) : CollisionLayers().maskOf(layerNames);
}

} // namespace pr
