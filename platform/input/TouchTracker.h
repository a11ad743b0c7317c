#pragma once

#include <vector>

#include "platform/input/Touch.h"

namespace pr {

// The set of touches of the current frame, in the order they began. A touch
// changes phase as its events arrive and is dropped one frame after it ends.
class TouchTracker {
public:
    // Drops touches that ended last frame and marks the rest Stationary.
    void advanceFrame(double now);

    // Each returns false when the event does not apply (unknown or already
    // active finger, or a second finger while multi-touch is off).
    bool begin(int fingerId, glm::vec2 position, double now);
    bool move(int fingerId, glm::vec2 position, double now);
    bool end(int fingerId, glm::vec2 position, double now);
    void cancelAll();

    int count() const { return static_cast<int>(touches_.size()); }
    const Touch& at(int index) const;  // throws std::out_of_range
    const Touch* find(int fingerId) const;

    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void setMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

private:
    struct Tracked {
        Touch touch;
        double lastMoveTime = 0.0;
    };
    struct LastTap {
        glm::vec2 position{0.0f};
        double endTime = -1e9;
        int count = 0;
    };

    Tracked* findActive(int fingerId);
    int tapCountAt(glm::vec2 position, double now) const;

    std::vector<Tracked> touches_;
    LastTap lastTap_;
    bool multiTouchEnabled_ = true;
};

}  // namespace pr
