#pragma once

#include <optional>
#include <string_view>

namespace pr {

// Keyboard keys the game can ask about. Letters, digits and function keys are
// contiguous so they map arithmetically from device codes. Shift, Ctrl and Alt
// stand for either side of the keyboard.
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Shift, Ctrl, Alt,
    Minus, Equals, Comma, Period, Slash,
    Count
};

constexpr int keyCount = static_cast<int>(Key::Count);

// Lower-case names: "a", "7", "f1", "space", "return", "escape", "up",
// "pageup", "shift", "-" ... Lookup ignores case; "enter" and "esc" are aliases.
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

}  // namespace pr
