#pragma once

#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"

// Kept in their own namespace: short names like KeyEvent are likely elsewhere
// in pr, and a second definition there would silently break the program.
namespace pr::inputevents {

// Device events as they arrive between frames, in the input state's own terms
// (pixels from the bottom-left corner, the game's key and finger numbers).
struct FingerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    int fingerId;
    glm::vec2 position;
};
struct MouseMoveEvent {
    glm::vec2 position;
};
struct MouseButtonEvent {
    int button;
    bool down;
};
struct ScrollEvent {
    glm::vec2 delta;
};
struct KeyEvent {
    Key key;
    bool down;
};
struct TiltEvent {
    glm::vec3 acceleration;
};
// Every pad adds into one: the game asks "the gamepad", not which one.
struct GamepadAxisEvent {
    GamepadAxis axis;
    float value;
};
struct GamepadButtonEvent {
    GamepadButton button;
    bool down;
};
// The window lost focus: whatever is held will never see its release.
struct ReleaseAllEvent {};

using InputEvent = std::variant<FingerEvent, MouseMoveEvent, MouseButtonEvent, ScrollEvent,
                                KeyEvent, TiltEvent, GamepadAxisEvent, GamepadButtonEvent,
                                ReleaseAllEvent>;

}  // namespace pr::inputevents
