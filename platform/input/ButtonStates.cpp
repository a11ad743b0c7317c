/*
 * Tracks held buttons and the edges between frames. clearEdges() has to run before a frame's
 * events are applied, or they would be wiped unseen; edges then last until the next clear. Indices
 * outside the set are ignored and read as false.
 */
#include "platform/input/ButtonStates.h"

#include <algorithm>

namespace pr {

ButtonStates::ButtonStates(std::size_t count) : buttons_(count) {}

void ButtonStates::clearEdges() {
    for (Flags& flags : buttons_) flags.pressed = flags.released = false;
}

void ButtonStates::press(std::size_t button) {
    // A repeated press while held makes no new edge.
    if (button >= buttons_.size() || buttons_[button].held) return;
    buttons_[button].held = true;
    buttons_[button].pressed = true;
}

void ButtonStates::release(std::size_t button) {
    if (button >= buttons_.size() || !buttons_[button].held) return;
    // A press and release within one frame leaves both edges set with held false, so a quick tap
    // is still seen.
    buttons_[button].held = false;
    buttons_[button].released = true;
}

void ButtonStates::releaseAll() {
    for (std::size_t button = 0; button < buttons_.size(); ++button) release(button);
}

bool ButtonStates::held(std::size_t button) const {
    return button < buttons_.size() && buttons_[button].held;
}

bool ButtonStates::pressed(std::size_t button) const {
    return button < buttons_.size() && buttons_[button].pressed;
}

bool ButtonStates::released(std::size_t button) const {
    return button < buttons_.size() && buttons_[button].released;
}

bool ButtonStates::anyPressed() const {
    return std::any_of(buttons_.begin(), buttons_.end(), [](const Flags& f) { return f.pressed; });
}

}  // namespace pr
