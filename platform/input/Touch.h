#pragma once

#include <glm/vec2.hpp>

namespace pr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse acting as finger 0) as seen in the current frame.
// Positions are pixels from the bottom-left corner of the drawable area.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement during this frame
    float deltaTime = 0.0f;         // seconds since the touch last moved (or began)
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace pr
