#pragma once

namespace pr {

// A game controller in SDL's standard layout (an Xbox-style pad). Sticks read
// -1..1 (x right, y up), triggers 0..1; the face buttons are named by
// position: A bottom, B right, X left, Y top.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

constexpr int gamepadAxisCount = static_cast<int>(GamepadAxis::Count);
constexpr int gamepadButtonCount = static_cast<int>(GamepadButton::Count);

}  // namespace pr
