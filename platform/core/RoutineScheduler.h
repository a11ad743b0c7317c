#pragma once
// Runs timed routines and delayed calls once per frame on behalf of their
// components. A routine's frame is destroyed (never resumed) when its owner
// is deactivated or destroyed, or when it is stopped.
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class Component;
class Clock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    // Runs the routine up to its first wait at once, then once per frame.
    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    bool isRunning(RoutineId id) const;
    int runningCount() const;

    void invoke(Component& owner, std::string name, std::function<void()> fn, float delay, float repeatRate = -1);
    void cancelInvokes(const Component& owner, std::string_view name = {});
    bool isInvoking(const Component& owner, std::string_view name) const;

    // Resumes every routine whose wait is over and fires due delayed calls.
    void resume();
    // Frees the frames of stopped routines; safe only outside resume().
    void purge();

private:
    struct Entry {
        RoutineId id;
        const Component* owner;
        std::weak_ptr<const int> ownerLife;
        std::vector<Routine::Handle> stack;  // innermost awaited routine last
        bool cancelled = false;
    };
    struct Delayed {
        const Component* owner;
        std::weak_ptr<const int> ownerLife;
        std::string name;
        std::function<void()> fn;
        double at;
        float repeatRate;
        bool cancelled = false;
    };

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::vector<Delayed> delayed_;
    RoutineId nextId_ = 1;
    int resuming_ = 0;

    bool ready(const Routine::Handle& h) const;
    // Runs the entry until it waits or ends; false when it has ended.
    bool step(size_t index);
    static void destroyFrames(Entry& e);
};

} // namespace pr
