/*
 * Keeps callbacks in subscription order under ids that count up from 1.
 */
#include "platform/core/Signal.h"

#include <algorithm>

namespace pr {

int Signal::subscribe(Callback callback) {
    const int id = nextId_++;
    // An empty callback uses up an id but isn't stored, as calling it would throw.
    if (callback) subscribers_.push_back({id, std::move(callback)});
    return id;
}

void Signal::unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void Signal::invoke() const {
    const std::vector<Subscriber> run = subscribers_;  // as it was when the call began
    // A callback unsubscribed during the run is still called from the copy.
    for (const Subscriber& s : run) s.callback();
}

} // namespace pr
