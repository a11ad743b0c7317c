/*
 * Keeps a list of running coroutines and a list of delayed calls, and moves both forward when
 * resume is called. Each entry holds a stack of handles: step resumes the innermost one, pushes a
 * routine it awaits and pops it once it ends. Stopping sets a flag and leaves the freeing to
 * purge, because a coroutine must not be destroyed while it executes. resuming_ counts nested
 * start and resume calls, and purge does nothing until it is back to zero.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace pr {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) destroyFrames(e);
}

void RoutineScheduler::destroyFrames(Entry& e) {
    while (!e.stack.empty()) {
        // Innermost first, so an awaited routine is gone before the one that awaits it.
        e.stack.back().destroy();
        e.stack.pop_back();
    }
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    // Ids begin at 1, so 0 can stand for a routine that never started.
    if (!h) return 0;
    Entry e{nextId_++, &owner, owner.lifetime().watch(), {h}};
    entries_.push_back(std::move(e));
    const RoutineId id = entries_.back().id;
    // Holds off purge, which would otherwise shift the indexes in use here or in an outer resume.
    ++resuming_;
    step(entries_.size() - 1);
    --resuming_;
    if (!resuming_) purge();
    return id;
}

bool RoutineScheduler::step(size_t index) {
    for (;;) {
        // Re-read the entry each time: resuming may start routines and grow entries_.
        if (entries_[index].cancelled || entries_[index].ownerLife.expired()) {
            entries_[index].cancelled = true;
            return false;
        }
        Routine::Handle h = entries_[index].stack.back();
        h.resume();
        Entry& e = entries_[index];
        // The routine stopped itself or its owner's routines while it ran; its frames stay on the
        // stack for purge to destroy.
        if (e.cancelled) return false;
        if (h.done()) {
            if (h.promise().error) {
                try {
                    std::rethrow_exception(h.promise().error);
                } catch (const std::exception& ex) {
                    logError(std::string("a routine ended with an exception: ") + ex.what());
                } catch (...) {
                    logError("a routine ended with an exception");
                }
            }
            h.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) {
                e.cancelled = true;  // finished: purge frees the entry
                return false;
            }
            continue;  // the awaiting routine goes on in the same frame
        }
        if (Routine::Handle child = h.promise().child) {
            // Cleared so that the same child is not pushed again the next time this routine
            // suspends.
            h.promise().child = {};
            e.stack.push_back(child);
            continue;
        }
        return true;
    }
}

bool RoutineScheduler::ready(const Routine::Handle& h) const {
    const RoutineWait& w = h.promise().wait;
    // A wait begun in frame 7 can end in frame 8 at the earliest, even one of zero seconds.
    if (clock_.frameCount() <= w.frame) return false;
    switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::ScaledSeconds: return clock_.time() >= w.until - Clock::kDueSlack;
    case RoutineWait::Kind::RealSeconds: return clock_.unscaledTime() >= w.until - Clock::kDueSlack;
    case RoutineWait::Kind::Operation: return !w.operation || w.operation->isDone;
    case RoutineWait::Kind::Condition: return !w.condition || w.condition();
    }
    return true;
}

void RoutineScheduler::resume() {
    ++resuming_;
    // Routines started during this pass have already run to their first wait.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled) continue;
        if (entries_[i].ownerLife.expired()) {
            entries_[i].cancelled = true;
            continue;
        }
        if (ready(entries_[i].stack.back())) step(i);
    }
    const double now = clock_.time();
    const size_t delayedCount = delayed_.size();
    for (size_t i = 0; i < delayedCount; ++i) {
        if (delayed_[i].cancelled || delayed_[i].ownerLife.expired() || delayed_[i].at > now + Clock::kDueSlack) continue;
        std::function<void()> fn = delayed_[i].fn;  // the call may add entries and move delayed_
        // Adding to the due time rather than to now keeps the rhythm: a call due at 1.0 with a
        // rate of 0.5 that fires at 1.2 is next due at 1.5. Each pass fires it at most once, even
        // if several periods have gone by.
        if (delayed_[i].repeatRate > 0) delayed_[i].at += delayed_[i].repeatRate;
        else delayed_[i].cancelled = true;
        fn();
    }
    --resuming_;
    purge();
}

void RoutineScheduler::purge() {
    if (resuming_) return;
    for (Entry& e : entries_)
        if (e.cancelled) destroyFrames(e);
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled || d.ownerLife.expired(); });
}

void RoutineScheduler::stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id) e.cancelled = true;
    purge();
}

// Affects routines only; the owner's delayed calls stay queued until they are cancelled or the
// owner's life token ends.
void RoutineScheduler::stopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner) e.cancelled = true;
    purge();
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.cancelled; });
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void RoutineScheduler::invoke(Component& owner, std::string name, std::function<void()> fn, float delay, float repeatRate) {
    // A negative delay counts as zero, and a repeat rate of zero or less makes the call fire once.
    delayed_.push_back({&owner, owner.lifetime().watch(), std::move(name), std::move(fn), clock_.time() + std::max(delay, 0.0f),
                        repeatRate});
}

// An empty name matches every call of this owner. Calls are only marked here, so resume can be
// walking delayed_ by index at the same time.
void RoutineScheduler::cancelInvokes(const Component& owner, std::string_view name) {
    for (Delayed& d : delayed_)
        if (d.owner == &owner && (name.empty() || d.name == name)) d.cancelled = true;
}

bool RoutineScheduler::isInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return d.owner == &owner && !d.cancelled && !d.ownerLife.expired() && (name.empty() || d.name == name);
    });
}

} // namespace pr
