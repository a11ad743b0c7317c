/*
 * Items wait in posting order, each stamped with a due time on the unscaled clock, and beginFrame
 * runs the ones whose time has come. They leave items_ before the first is called, so a callback
 * that posts cannot disturb the loop.
 */
#include "platform/services/MainThreadQueue.h"

#include <algorithm>

namespace pr {

MainThreadQueue& MainThreadQueue::of(Runtime& runtime) {
    if (auto* q = runtime.system<MainThreadQueue>()) return *q;
    return static_cast<MainThreadQueue&>(runtime.addSystem(std::unique_ptr<System>(new MainThreadQueue(runtime))));
}

void MainThreadQueue::post(std::function<void()> fn, double delaySeconds) {
    if (Runtime* rt = Runtime::current()) of(*rt).add(std::move(fn), delaySeconds);
}

void MainThreadQueue::add(std::function<void()> fn, double delaySeconds) {
    items_.push_back({runtime_.clock().unscaledTime() + std::max(0.0, delaySeconds), std::move(fn)});
}

void MainThreadQueue::beginFrame() {
    const double now = runtime_.clock().unscaledTime() + Clock::kDueSlack;
    // Callbacks may post more; those wait for a later frame.
    std::vector<Item> due;
    // The partition is stable, so items that fall due in the same frame run in posting order, not
    // by due time.
    auto notDue = std::stable_partition(items_.begin(), items_.end(), [&](const Item& i) { return i.due > now; });
    std::move(notDue, items_.end(), std::back_inserter(due));
    items_.erase(notDue, items_.end());
    for (Item& item : due) item.fn();
}

} // namespace pr
