#pragma once
// Turns Bullet's contact manifolds into once-per-pair calls: collision
// enter when two solid colliders start touching, trigger enter and exit
// for pairs with a trigger. Calls go to every enabled component of each
// collider's object and, for a child collider, of its body's object.
#include "platform/physics/Collision.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class btDispatcher;

namespace pr {

class Collider;
class CollisionFilter;

class ContactTracker {
public:
    // Reads the pairs touching after a step and delivers what changed.
    void update(btDispatcher& dispatcher, const CollisionFilter& filter);
    // Ends the pairs of a collider leaving the world; its trigger partners hear the exit.
    void forget(Collider& collider);
    std::size_t pairCount() const { return pairs_.size(); }

private:
    struct PairKey {
        Collider* a;
        Collider* b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const;
    };
    struct PairState {
        bool trigger = false;
        bool entered = false;  // enter was reported; an exit is owed
        bool seen = false;     // has contact points in this step
        int event = -1;        // index into this step's enter events
    };
    struct Event {
        Collider* a;
        Collider* b;
        bool trigger;
        bool enter;
        std::vector<ContactPoint> points;  // as seen from a
    };

    std::unordered_map<PairKey, PairState, PairHash> pairs_;

    static void deliver(const Event& e);
};

} // namespace pr
