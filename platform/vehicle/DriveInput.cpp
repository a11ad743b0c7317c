/*
 * Builds one driving command from the keyboard, the gamepad and whatever commands other code has
 * left under its own key. reading() starts with the two devices and folds each stored command in
 * through merge(). Stored commands persist between readings until they are replaced or cleared.
 */
#include "platform/vehicle/DriveInput.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace pr {

namespace {
// A resting stick drifts a little; that must not steer.
constexpr float kStickDeadZone = 0.15f;

// Keyed by the writer's address, with one command each: setting again replaces the last. A writer
// that goes away without clear() would keep driving the car.
std::unordered_map<const void*, DriveCommand>& writers() {
    static std::unordered_map<const void*, DriveCommand> map;
    return map;
}

// Rescales what lies beyond the dead zone so steering starts from 0 without a jump and still
// reaches 1: 0.575 gives 0.5.
float beyondDeadZone(float value) {
    if (std::abs(value) <= kStickDeadZone) return 0.0f;
    return std::copysign((std::abs(value) - kStickDeadZone) / (1 - kStickDeadZone), value);
}

DriveCommand keyboard() {
    DriveCommand c;
    // The raw keys: the car ramps digital steering itself.
    c.steer = Input::getAxisRaw("Horizontal");
    c.digitalSteer = c.steer != 0;
    const float vertical = Input::getAxis("Vertical");
    // One signed axis splits into two pedals: -0.6 gives throttle 0 and brake 0.6.
    c.throttle = std::max(vertical, 0.0f);
    c.brake = std::max(-vertical, 0.0f);
    c.handbrake = Input::getKey(Key::Space);
    c.lookBack = Input::getKey(Key::B);
    return c;
}

DriveCommand gamepad() {
    const InputState& in = Input::state();
    DriveCommand c;
    c.steer = beyondDeadZone(in.getGamepadAxis(GamepadAxis::LeftX));
    const bool left = in.getGamepadButton(GamepadButton::DpadLeft);
    const bool right = in.getGamepadButton(GamepadButton::DpadRight);
    // Added to the stick, so the sum can pass 1 here; merge() clamps it.
    if (left) c.steer -= 1;
    if (right) c.steer += 1;
    c.digitalSteer = left || right;
    c.throttle = in.getGamepadAxis(GamepadAxis::RightTrigger);
    c.brake = in.getGamepadAxis(GamepadAxis::LeftTrigger);
    c.handbrake = in.getGamepadButton(GamepadButton::A);
    c.lookBack = in.getGamepadButton(GamepadButton::LeftShoulder);
    return c;
}
} // namespace

DriveCommand merge(const DriveCommand& a, const DriveCommand& b) {
    DriveCommand c;
    c.steer = std::clamp(a.steer + b.steer, -1.0f, 1.0f);
    c.throttle = std::max(a.throttle, b.throttle);
    c.brake = std::max(a.brake, b.brake);
    c.handbrake = a.handbrake || b.handbrake;
    c.digitalSteer = a.digitalSteer || b.digitalSteer;
    c.lookBack = a.lookBack || b.lookBack;
    return c;
}

void DriveInput::set(const void* writer, const DriveCommand& command) { writers()[writer] = command; }
void DriveInput::clear(const void* writer) { writers().erase(writer); }
void DriveInput::clearAll() { writers().clear(); }

DriveCommand DriveInput::devices() { return merge(keyboard(), gamepad()); }

// Changes nothing stored, so several callers can read in the same frame.
DriveCommand DriveInput::reading() {
    DriveCommand c = devices();
    for (const auto& [writer, command] : writers()) c = merge(c, command);
    return c;
}

} // namespace pr
