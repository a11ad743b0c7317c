/*
 * Compares the pairs in Bullet's manifolds with those remembered from the last update. update()
 * first marks the pairs seen and collects enter events, then sweeps out unseen pairs and adds
 * trigger exits, and only then delivers. That order matters because a called component may disable
 * a collider, which leads to forget() and changes pairs_. forget() ends pairs outside the step,
 * when a collider leaves the world.
 */
#include "platform/physics/detail/ContactTracker.h"

#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/CollisionFilter.h"
#include "platform/physics/detail/BulletBody.h"
#include "platform/physics/detail/BulletCollider.h"
#include "platform/physics/detail/PhysicsInternals.h"

#include <btBulletCollisionCommon.h>

#include <functional>

namespace pr {

namespace {
// Entering needs real touch; staying only needs Bullet to keep the point,
// so resting contacts that hover at the surface do not flicker.
constexpr float kTouchDistance = 0.0f;

// Components that hear about a collider: its object's and its body's.
std::vector<Ref<Component>> listenersOf(Collider& c) {
    // A list of Refs rather than the live components, since a call may add or destroy some of
    // them.
    std::vector<Ref<Component>> out;
    for (const auto& comp : c.object().components()) out.emplace_back(comp.get());
    // When the collider sits on the body's own object its components are already listed; adding
    // them again would call them twice.
    if (Rigidbody* body = PhysicsInternals::of(c).owner(); body && &body->object() != &c.object())
        for (const auto& comp : body->object().components()) out.emplace_back(comp.get());
    return out;
}

template <class F>
void notify(Collider& c, F&& call) {
    for (Ref<Component>& ref : listenersOf(c))
        if (Component* comp = ref.get(); comp && comp->isActiveAndEnabled()) call(*comp);
}

Vec3 velocityOf(const Collider& c) {
    const Rigidbody* body = PhysicsInternals::of(c).owner();
    // The step has already changed the current velocity in response to the hit, so the earlier one
    // gives the speed of impact. A collider without a body counts as still.
    return body ? PhysicsInternals::of(*body).velocityBeforeStep() : Vec3(0);
}

bool inWorld(const Ref<Collider>& c) { return c && PhysicsInternals::of(*c).inWorld(); }

Collision collisionFor(Collider& self, Collider& other, const std::vector<ContactPoint>& points, bool flip) {
    Collision col;
    col.relativeVelocity = velocityOf(other) - velocityOf(self);
    col.collider = &other;
    col.rigidbody = PhysicsInternals::of(other).owner();
    col.object = &other.object();
    // Points are copied, so the flip for one side leaves the event's own points as they were.
    for (ContactPoint p : points) {
        if (flip) p.normal = -p.normal;
        p.thisCollider = &self;
        p.otherCollider = &other;
        col.contacts.push_back(p);
    }
    return col;
}
} // namespace

std::size_t ContactTracker::PairHash::operator()(const PairKey& k) const {
    return std::hash<const void*>()(k.a) * 31 ^ std::hash<const void*>()(k.b);
}

void ContactTracker::update(btDispatcher& dispatcher, const CollisionFilter& filter) {
    std::vector<Event> events;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet can keep a manifold with no points while only the bounds overlap; that is not
        // contact.
        if (m->getNumContacts() == 0 || !filter.allows(m->getBody0(), m->getBody1())) continue;
        const BodyLink* linkA = BodyLink::of(m->getBody0());
        const BodyLink* linkB = BodyLink::of(m->getBody1());
        const bool trigger = linkA->trigger || linkB->trigger;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // A compound body has one manifold for many colliders, so the collider is looked up
            // for each point.
            Collider* a = linkA->colliderAt(pt.m_index0);
            Collider* b = linkB->colliderAt(pt.m_index1);
            // Order the pair by address, so that A-B and B-A share one key whichever way Bullet
            // reports them. The normal below is negated to match the swap.
            const bool swap = a > b;
            if (swap) std::swap(a, b);
            PairState& state = pairs_[{a, b}];
            state.seen = true;
            // A new pair whose points are still apart, say at distance 0.01, is remembered without
            // an event and enters when a point reaches 0 or less.
            if (!state.entered && pt.getDistance() <= kTouchDistance) {
                state.entered = true;
                state.trigger = trigger;
                state.event = static_cast<int>(events.size());
                events.push_back({a, b, trigger, true, {}});
            }
            // The index is set only in the update where the pair enters, so its later points join
            // the same event, and a pair that merely stays gathers none.
            if (state.event >= 0 && !trigger) {
                const Vec3 normalOnA = fromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
                const Vec3 point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                events[static_cast<size_t>(state.event)].points.push_back({point, normalOnA});
            }
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairState& s = it->second;
        // Indices refer to this update's events, so they must not survive into the next one.
        s.event = -1;
        if (s.seen) {
            s.seen = false;
            ++it;
            continue;
        }
        // Solid pairs end silently, and so do trigger pairs that never entered.
        if (s.entered && s.trigger) events.push_back({it->first.a, it->first.b, true, false, {}});
        it = pairs_.erase(it);
    }
    // Calls may deactivate colliders; each one is checked before its call.
    for (const Event& e : events) deliver(e);
}

void ContactTracker::deliver(const Event& e) {
    const Ref<Collider> a(e.a), b(e.b);
    // An earlier event's calls may have taken either collider out of the world.
    if (!inWorld(a) || !inWorld(b)) return;
    if (e.trigger) {
        auto call = [&](Collider& self, Collider& other) {
            const Ref<Collider> otherRef(&other);
            notify(self, [&](Component& comp) {
                if (!otherRef) return;
                if (e.enter) comp.onTriggerEnter(other);
                else comp.onTriggerExit(other);
            });
        };
        call(*a, *b);
        // The first side's calls may have removed a collider, so check again before telling the
        // other side.
        if (inWorld(a) && inWorld(b)) call(*b, *a);
        return;
    }
    const Collision forA = collisionFor(*a, *b, e.points, false);
    notify(*a, [&](Component& comp) { comp.onCollisionEnter(forA); });
    if (!inWorld(a) || !inWorld(b)) return;
    const Collision forB = collisionFor(*b, *a, e.points, true);
    notify(*b, [&](Component& comp) { comp.onCollisionEnter(forB); });
}

void ContactTracker::forget(Collider& collider) {
    std::vector<Ref<Collider>> partners;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const PairKey& k = it->first;
        if (k.a != &collider && k.b != &collider) {
            ++it;
            continue;
        }
        // Exits are owed only where an enter was reported. The partners are set aside and called
        // after the loop, since their calls may change pairs_.
        if (it->second.entered && it->second.trigger) partners.emplace_back(k.a == &collider ? k.b : k.a);
        it = pairs_.erase(it);
    }
    for (Ref<Collider>& p : partners)
        if (inWorld(p)) notify(*p, [&](Component& comp) { comp.onTriggerExit(collider); });
}

} // namespace pr
