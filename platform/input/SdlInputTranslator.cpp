/*
 * Sorts SDL events by type and passes them to an InputState as pointer, key, gamepad, scroll, tilt
 * and focus calls. Mouse and touch share one range of finger numbers: fingers_ maps SDL's fingers
 * to numbers, and mouseHoldsFinger0_ marks 0 as taken by the left button. Both have to change
 * together with the pointerDown() and pointerUp() calls, or a finger would stick or be numbered
 * twice. Losing focus clears them along with the held modifier sides.
 */
#include "platform/input/SdlInputTranslator.h"

#include <optional>

#include <SDL.h>

#include "platform/input/InputState.h"

namespace pr {
namespace {

// Works on keycodes, so letters follow the user's keyboard layout rather than the key's place.
// Keys without a counterpart give nullopt, and translateKey() drops them.
std::optional<Key> keyFromKeycode(SDL_Keycode code) {
    // Counting on from the first key needs Key to list A to Z, Digit0 to Digit9 and F1 to F12
    // without gaps and in SDL's order: SDLK_c gives Key::A + 2.
    auto offset = [](Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); };
    if (code >= SDLK_a && code <= SDLK_z) return offset(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return offset(Key::Digit0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return offset(Key::F1, code - SDLK_F1);
    switch (code) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // a handheld's back key
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        // Left and right give the same Key for Shift, Ctrl and Alt; translateKey() asks
        // isRightSide() which one it was.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::Ctrl;
        case SDLK_LALT:
        case SDLK_RALT: return Key::Alt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        default: return std::nullopt;
    }
}

// Only meaningful for the three modifiers; other keycodes also give false.
bool isRightSide(SDL_Keycode code) {
    return code == SDLK_RSHIFT || code == SDLK_RCTRL || code == SDLK_RALT;
}

// Mouse button numbers as the game counts them: 0 left, 1 right, 2 middle.
std::optional<int> gameMouseButton(Uint8 sdlButton) {
    // SDL numbers the middle button 2 and the right one 3, so subtracting one would swap them.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

// Buttons not listed, such as the guide button or a stick press, give nullopt and their events are
// dropped.
std::optional<GamepadButton> padButtonOf(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;
    }
}

}  // namespace

SdlInputTranslator::~SdlInputTranslator() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    // An id of -1 means no sensor was opened. Since only the id is kept, the handle has to be
    // looked up again, which needs a running sensor subsystem.
    if (accelerometerId_ < 0 || !SDL_WasInit(SDL_INIT_SENSOR)) return;
    if (SDL_Sensor* sensor = SDL_SensorFromInstanceID(accelerometerId_)) SDL_SensorClose(sensor);
}

void SdlInputTranslator::translate(const SDL_Event& event, InputState& state) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            translateMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, state);
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouseSeen_ = true;
            const glm::vec2 position = windowToPixels(event.motion.x, event.motion.y, state);
            // While the left button is held, motion drags finger 0 and no mouseMove() is sent.
            if (mouseHoldsFinger0_) state.pointerMove(0, position);
            else state.mouseMove(position);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With a flipped wheel SDL reports the values reversed; the sign turns them back, so
            // -1 becomes 1.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            state.scroll(sign * glm::vec2(event.wheel.preciseX, event.wheel.preciseY));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            translateFinger(event.tfinger, state);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translateKey(event.key, state);
            break;
        // A device lying flat with its screen up reports about +9.81 on z, which becomes -1 g.
        // Readings from sensors other than the opened one are ignored.
        case SDL_SENSORUPDATE:
            // SDL reports the push that holds the device up; the game reads gravity.
            if (event.sensor.which == accelerometerId_)
                state.setTilt(-glm::vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) /
                              SDL_STANDARD_GRAVITY);
            break;
        case SDL_WINDOWEVENT:
            translateWindow(event.window, state);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, as SDL_GameControllerOpen() expects, not an
            // instance id. The controller must stay open for its axis and button events to arrive.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) pads_.push_back(pad);
            break;
        case SDL_CONTROLLERAXISMOTION:
            translatePadAxis(event.caxis, state);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The event's controller id isn't looked at, so all open controllers act as one
            // gamepad.
            if (const auto button = padButtonOf(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN) state.gamepadButtonDown(*button);
                else state.gamepadButtonUp(*button);
            }
            break;
        default:
            break;
    }
}

bool SdlInputTranslator::openAccelerometer() {
    // A repeated call keeps the sensor already opened.
    if (accelerometerId_ >= 0) return true;
    if (!SDL_WasInit(SDL_INIT_SENSOR)) return false;
    for (int index = 0; index < SDL_NumSensors(); ++index) {
        if (SDL_SensorGetDeviceType(index) != SDL_SENSOR_ACCEL) continue;
        // A sensor that fails to open is passed over for the next accelerometer.
        if (SDL_Sensor* sensor = SDL_SensorOpen(index)) {
            // Sensor events carry the instance id, not the index used for opening, so this is what
            // translate() compares.
            accelerometerId_ = SDL_SensorGetInstanceID(sensor);
            return true;
        }
    }
    return false;
}

void SdlInputTranslator::translatePadAxis(const SDL_ControllerAxisEvent& axis, InputState& state) {
    // Sticks come out at about -1 to 1 and triggers at 0 to 1. A left stick pushed halfway up
    // reads about -16384 and is passed on as 0.5.
    const float value = float(axis.value) / 32767.0f;
    switch (axis.axis) {
        // SDL's stick y grows downwards; the game's grows up.
        case SDL_CONTROLLER_AXIS_LEFTX: state.gamepadAxis(GamepadAxis::LeftX, value); break;
        case SDL_CONTROLLER_AXIS_LEFTY: state.gamepadAxis(GamepadAxis::LeftY, -value); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: state.gamepadAxis(GamepadAxis::RightX, value); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: state.gamepadAxis(GamepadAxis::RightY, -value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: state.gamepadAxis(GamepadAxis::LeftTrigger, value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: state.gamepadAxis(GamepadAxis::RightTrigger, value); break;
        default: break;
    }
}

// A touch event already seen is enough, even when SDL lists no touch device.
bool SdlInputTranslator::touchSupported() const { return touchSeen_ || SDL_GetNumTouchDevices() > 0; }

glm::vec2 SdlInputTranslator::windowToPixels(int x, int y, const InputState& state) const {
    const glm::vec2 screen(state.screenSize());
    // If either side of the window size is zero, the screen size stands in and the scale becomes
    // 1.
    const glm::vec2 window = windowSize_.x > 0 && windowSize_.y > 0 ? glm::vec2(windowSize_) : screen;
    const glm::vec2 scale = screen / window;
    // With a window of 800 x 600 and a screen of 1600 x 1200, the mouse at (100, 50) lands on
    // pixel (200, 1100).
    return {static_cast<float>(x) * scale.x, screen.y - static_cast<float>(y) * scale.y};
}

glm::vec2 SdlInputTranslator::fingerToPixels(const SDL_TouchFingerEvent& finger,
                                             const InputState& state) const {
    const glm::vec2 screen(state.screenSize());
    // SDL gives finger positions as fractions of the window, so the window size isn't needed:
    // (0.25, 0.25) on a 1600 x 1200 screen is pixel (400, 900).
    return {finger.x * screen.x, (1.0f - finger.y) * screen.y};
}

void SdlInputTranslator::translateMouseButton(const SDL_MouseButtonEvent& button, bool down,
                                              InputState& state) {
    if (button.which == SDL_TOUCH_MOUSEID) return;
    // Set before the button is looked up, so a button the game doesn't use still proves there is a
    // mouse.
    mouseSeen_ = true;
    const std::optional<int> gameButton = gameMouseButton(button.button);
    if (!gameButton) return;
    if (*gameButton != 0) {
        if (down) state.mouseButtonDown(*gameButton);
        else state.mouseButtonUp(*gameButton);
        return;
    }
    // The left button is finger 0, unless a real finger is on the screen.
    const glm::vec2 position = windowToPixels(button.x, button.y, state);
    // A press ignored because a finger is down leaves mouseHoldsFinger0_ false, so its release is
    // ignored too. A finger landing during a mouse press doesn't block the release, which depends
    // on the flag alone.
    if (down && fingers_.empty() && !mouseHoldsFinger0_) {
        mouseHoldsFinger0_ = true;
        state.pointerDown(0, position);
    } else if (!down && mouseHoldsFinger0_) {
        mouseHoldsFinger0_ = false;
        state.pointerUp(0, position);
    }
}

void SdlInputTranslator::translateFinger(const SDL_TouchFingerEvent& finger, InputState& state) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    touchSeen_ = true;
    // Finger ids are only distinct within one touch device, so the device is part of the key.
    const SdlFinger key{finger.touchId, finger.fingerId};
    const glm::vec2 position = fingerToPixels(finger, state);
    if (finger.type == SDL_FINGERDOWN) {
        // A second down for a known finger would give it a new number and leave the old one
        // without a pointerUp().
        if (fingers_.contains(key)) return;
        // The number is chosen before the map gains its entry: a fresh entry holds 0 and would
        // make 0 look taken.
        const int id = freeFingerId();
        fingers_[key] = id;
        state.pointerDown(id, position);
        return;
    }
    const auto found = fingers_.find(key);
    // Happens to a finger that stayed on the screen while focus was lost: the map was cleared, so
    // its moves and its lift are ignored until it touches again.
    if (found == fingers_.end()) return;
    if (finger.type == SDL_FINGERMOTION) {
        state.pointerMove(found->second, position);
    } else {
        state.pointerUp(found->second, position);
        fingers_.erase(found);
    }
}

void SdlInputTranslator::translateKey(const SDL_KeyboardEvent& keyEvent, InputState& state) {
    // Drops the system's auto-repeat, so holding a key gives one keyDown().
    if (keyEvent.repeat) return;
    const std::optional<Key> key = keyFromKeycode(keyEvent.keysym.sym);
    if (!key) return;
    const bool down = keyEvent.type == SDL_KEYDOWN;
    // Needs Shift, Ctrl and Alt to be neighbours in Key, with Shift first and Alt last; the
    // distance from Shift is the index into the three entries of modifierSides_.
    if (*key >= Key::Shift && *key <= Key::Alt) {
        // Either side holds the key; it is released when both are.
        unsigned& sides = modifierSides_[static_cast<int>(*key) - static_cast<int>(Key::Shift)];
        const unsigned side = isRightSide(keyEvent.keysym.sym) ? 2u : 1u;
        const bool wasHeld = sides != 0;
        sides = down ? (sides | side) : (sides & ~side);
        // Only the first side pressed and the last side released get through. Left down gives 1,
        // right down 3, left up 2 and right up 0: keyDown() follows the first step and keyUp() the
        // last.
        if (wasHeld == (sides != 0)) return;
    }
    if (down) state.keyDown(*key);
    else state.keyUp(*key);
}

void SdlInputTranslator::translateWindow(const SDL_WindowEvent& window, InputState& state) {
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Replaces whatever setWindowSize() stored, so mouse scaling follows a resize.
        windowSize_ = {window.data1, window.data2};
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST || window.event == SDL_WINDOWEVENT_MINIMIZED) {
        // Releases may go to another window from now on, so nothing may stay marked as held. No
        // pointerUp() or keyUp() is sent here; the state learns of it through setFocused(false)
        // alone.
        fingers_.clear();
        mouseHoldsFinger0_ = false;
        modifierSides_ = {};
        state.setFocused(false);
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED || window.event == SDL_WINDOWEVENT_RESTORED) {
        state.setFocused(true);
    }
}

// Returns the lowest unused number: with 0 and 2 taken it gives 1. While the mouse holds finger 0
// the search starts at 1. It needs no upper limit, as fingers_ is finite.
int SdlInputTranslator::freeFingerId() const {
    for (int id = mouseHoldsFinger0_ ? 1 : 0;; ++id) {
        bool used = false;
        for (const auto& [sdlFinger, fingerId] : fingers_) used = used || fingerId == id;
        if (!used) return id;
    }
}

}  // namespace pr
