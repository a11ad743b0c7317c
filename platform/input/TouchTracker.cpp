/*
 * Keeps the touches of the current frame and carries them through their phases. advanceFrame()
 * opens a frame by dropping the touches that finished in the last one and resetting the others;
 * begin(), move(), end() and cancelAll() then record what happens in it. A finished touch stays
 * listed until the next advanceFrame(), so that readers see its last phase. The times passed in
 * must come from one clock, in seconds.
 */
#include "platform/input/TouchTracker.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

namespace pr {
namespace {

// A touch that begins this soon after the previous one ended, this close to
// it, counts as the next tap of a multi-tap.
constexpr double multiTapInterval = 0.3;
constexpr float multiTapRadius = 50.0f;

bool isOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void TouchTracker::advanceFrame(double now) {
    // Must come before the reset below, which would turn finished touches back into resting ones.
    std::erase_if(touches_, [](const Tracked& t) { return isOver(t.touch.phase); });
    for (Tracked& tracked : touches_) {
        tracked.touch.phase = TouchPhase::Stationary;
        tracked.touch.deltaPosition = glm::vec2(0.0f);
        // Grows while the finger rests: last moved at 1.0 s, it reads 0.05 at 1.05 s.
        tracked.touch.deltaTime = static_cast<float>(now - tracked.lastMoveTime);
    }
}

bool TouchTracker::begin(int fingerId, glm::vec2 position, double now) {
    // find() also sees finished touches, so a finger lifted in this frame can't begin again before
    // the next advanceFrame(). With multi-touch off, any touch still listed blocks a new one.
    if (find(fingerId) || (!multiTouchEnabled_ && !touches_.empty())) return false;
    Touch touch;
    touch.fingerId = fingerId;
    touch.position = position;
    touch.tapCount = tapCountAt(position, now);
    touches_.push_back({touch, now});
    return true;
}

bool TouchTracker::move(int fingerId, glm::vec2 position, double now) {
    Tracked* tracked = findActive(fingerId);
    if (!tracked || tracked->touch.position == position) return false;
    Touch& touch = tracked->touch;
    // Moves within a frame add up: going from x 10 to 14 to 20 gives a delta of 10.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // A touch that began in this frame stays Began even if it moves.
    if (touch.phase == TouchPhase::Stationary) {  // the first move of this frame
        touch.phase = TouchPhase::Moved;
        touch.deltaTime = static_cast<float>(now - tracked->lastMoveTime);
        tracked->lastMoveTime = now;
    }
    return true;
}

bool TouchTracker::end(int fingerId, glm::vec2 position, double now) {
    Tracked* tracked = findActive(fingerId);
    if (!tracked) return false;
    // Counts the last stretch in the delta. It has to come before the phase changes, since move()
    // ignores finished touches.
    move(fingerId, position, now);
    tracked->touch.phase = TouchPhase::Ended;
    // Cancelled touches never get here, so they don't count towards a multi-tap.
    lastTap_ = {position, now, tracked->touch.tapCount};
    return true;
}

void TouchTracker::cancelAll() {
    for (Tracked& tracked : touches_)
        if (!isOver(tracked.touch.phase)) tracked.touch.phase = TouchPhase::Canceled;
}

const Touch& TouchTracker::at(int index) const {
    if (index < 0 || index >= count())
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range (" +
                                std::to_string(count()) + " touches)");
    return touches_[index].touch;
}

// Unlike findActive(), this also returns touches that finished in this frame.
const Touch* TouchTracker::find(int fingerId) const {
    const auto found = std::find_if(touches_.begin(), touches_.end(),
                                    [&](const Tracked& t) { return t.touch.fingerId == fingerId; });
    return found == touches_.end() ? nullptr : &found->touch;
}

TouchTracker::Tracked* TouchTracker::findActive(int fingerId) {
    for (Tracked& tracked : touches_)
        if (tracked.touch.fingerId == fingerId && !isOver(tracked.touch.phase)) return &tracked;
    return nullptr;
}

// After a first tap lifted at 2.0 s, a touch 30 pixels away counts as tap 2 at 2.2 s but as tap 1
// at 2.4 s.
int TouchTracker::tapCountAt(glm::vec2 position, double now) const {
    const bool continuesTap = now - lastTap_.endTime <= multiTapInterval &&
                              glm::distance(position, lastTap_.position) <= multiTapRadius;
    return continuesTap ? lastTap_.count + 1 : 1;
}

}  // namespace pr
