/*
 * Keeps callbacks in a list under increasing ids and runs them from a copy.
 */
#include "frontend/Event.h"

#include <algorithm>

int Event::subscribe(Callback callback) {
    const int id = nextId_++;
    // An empty callback still uses up an id but is not stored, since calling an empty
    // std::function throws.
    if (callback) subscribers_.push_back({id, std::move(callback)});
    return id;
}

void Event::unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void Event::clear() { subscribers_.clear(); }

void Event::invoke() const {
    // Because of the copy, a subscriber removed during the run is still called this time, and one
    // added waits for the next invoke.
    const std::vector<Subscriber> run = subscribers_;
    for (const Subscriber& s : run) s.callback();
}
