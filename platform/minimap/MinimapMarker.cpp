/*
 * Keeps the list of enabled markers that the minimap reads each frame. A marker joins on enabling
 * and leaves on disabling, and the list belongs to the current runtime.
 */
#include "platform/minimap/MinimapMarker.h"

#include "platform/core/Runtime.h"

#include <algorithm>
#include <memory>

namespace pr {
namespace {

// One list per runtime, so tests that make their own runtime start empty.
class MarkerList : public System {
public:
    std::vector<MinimapMarker*> markers;

    static MarkerList& of(Runtime& runtime) {
        // Created on first use, so no setup call is needed before the first marker.
        if (auto* list = runtime.system<MarkerList>()) return *list;
        return static_cast<MarkerList&>(runtime.addSystem(std::make_unique<MarkerList>()));
    }
};

} // namespace

PR_COMPONENT(MinimapMarker) {
    t.field("sprite", &MinimapMarker::sprite);
    t.field("color", &MinimapMarker::color);
    t.field("size", &MinimapMarker::size);
    t.field("keepOnEdge", &MinimapMarker::keepOnEdge);
    t.field("turnsWithObject", &MinimapMarker::turnsWithObject);
    t.field("order", &MinimapMarker::order);
    t.field("routeGoal", &MinimapMarker::routeGoal);
    t.method("remove", &MinimapMarker::remove);
}

void MinimapMarker::remove() {
    // Disabling first takes the marker off the list at once, while destruction waits for the end
    // of the frame.
    setEnabled(false);
    destroy(this);
}

const std::vector<MinimapMarker*>& MinimapMarker::shown() {
    // The result is a reference, so the empty case needs a list that outlives the call.
    static const std::vector<MinimapMarker*> none;
    Runtime* runtime = Runtime::current();
    return runtime ? MarkerList::of(*runtime).markers : none;
}

void MinimapMarker::onEnable() {
    if (Runtime* runtime = Runtime::current()) MarkerList::of(*runtime).markers.push_back(this);
}

void MinimapMarker::onDisable() {
    if (Runtime* runtime = Runtime::current()) std::erase(MarkerList::of(*runtime).markers, this);
}

} // namespace pr
