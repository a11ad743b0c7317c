#pragma once
// Callbacks of the outside services, run on the main thread at the start of
// a frame, after an optional wait in real (unscaled) seconds, so they arrive
// as they would from a platform service: later, and even while the game is
// paused.
#include "platform/core/Runtime.h"

#include <functional>
#include <vector>

namespace pr {

class MainThreadQueue : public System {
public:
    // The runtime's queue, added on first use.
    static MainThreadQueue& of(Runtime& runtime);
    // Posts to the current runtime's queue; dropped when there is none.
    static void post(std::function<void()> fn, double delaySeconds = 0);

    void add(std::function<void()> fn, double delaySeconds);
    int pending() const { return static_cast<int>(items_.size()); }

    void beginFrame() override;

private:
    struct Item {
        double due;  // on the runtime's unscaled clock
        std::function<void()> fn;
    };
    explicit MainThreadQueue(Runtime& runtime) : runtime_(runtime) {}
    Runtime& runtime_;
    std::vector<Item> items_;
};

} // namespace pr
