#pragma once
// What a UI widget learns about a pointer (a finger, or the mouse as finger
// 0) when the event system hands it a press, release, click or drag.
// Positions are screen pixels from the bottom-left corner.
#include "platform/core/Math.h"

namespace pr {

struct PointerEvent {
    int pointerId = 0;       // the finger id
    Vec2 position{0.0f};     // where the pointer is now
    Vec2 delta{0.0f};        // movement since the previous frame
    Vec2 pressPosition{0.0f};
    int button = 0;          // 0: finger or left mouse button
    int clickCount = 1;      // taps in quick succession at the same place
};

} // namespace pr
