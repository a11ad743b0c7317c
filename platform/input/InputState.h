#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/ButtonStates.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/KeyAxis.h"
#include "platform/input/SdlInputTranslator.h"
#include "platform/input/TiltInput.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchTracker.h"

union SDL_Event;

namespace pr {

enum class DeviceType { Desktop, Handheld };

// One frame's view of the input devices. Events arrive between frames, from
// SDL through feed() or from scripts and tests through the programmatic calls;
// beginFrame() turns them into this frame's state. A finger, key or button
// changes at most once per frame, so a press and release that arrive together
// show as "down" in one frame and "up" in the next.
//
// Positions are pixels from the bottom-left corner of the drawable area.
// Finger 0 is also the left mouse button: the mouse drives it on a desktop and
// the first finger drives the mouse position and button 0 on a touch screen.
class InputState {
public:
    // --- events, applied by the next beginFrame ---
    void feed(const SDL_Event& event);
    void pointerDown(int fingerId, glm::vec2 position);
    void pointerMove(int fingerId, glm::vec2 position);
    void pointerUp(int fingerId, glm::vec2 position);
    void mouseMove(glm::vec2 position);
    void mouseButtonDown(int button);  // 0 left (finger 0 at the mouse position), 1 right, 2 middle
    void mouseButtonUp(int button);
    void scroll(glm::vec2 delta);
    void keyDown(Key key);
    void keyUp(Key key);
    void setTilt(glm::vec3 acceleration);  // a sensor reading in g
    void gamepadAxis(GamepadAxis axis, float value);
    void gamepadButtonDown(GamepadButton button);
    void gamepadButtonUp(GamepadButton button);
    void releaseAll();                     // cancels touches, releases keys and buttons
    void setFocused(bool focused);         // the window has the keyboard and is not minimised

    void beginFrame(float unscaledDt);

    // --- devices ---
    void setScreenSize(int width, int height);  // drawable pixels
    glm::ivec2 screenSize() const { return screenSize_; }
    void setWindowSize(int width, int height) { translator_.setWindowSize({width, height}); }
    bool openAccelerometer() { return translator_.openAccelerometer(); }
    DeviceType deviceType() const;
    bool touchSupported() const { return translator_.touchSupported(); }
    bool multiTouchEnabled() const { return touches_.multiTouchEnabled(); }
    void setMultiTouchEnabled(bool enabled) { touches_.setMultiTouchEnabled(enabled); }

    // --- this frame ---
    int touchCount() const { return touches_.count(); }
    const Touch& getTouch(int index) const { return touches_.at(index); }

    glm::vec2 mousePosition() const { return mousePosition_; }
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    glm::vec2 mouseScrollDelta() const { return scrollDelta_; }

    bool getKey(Key key) const { return keys_.held(index(key)); }
    bool getKeyDown(Key key) const { return keys_.pressed(index(key)); }
    bool getKeyUp(Key key) const { return keys_.released(index(key)); }
    // By name ("space", "r", "escape"); an unknown name is reported once and reads false.
    bool getKey(std::string_view name) const;
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;
    bool anyKeyDown() const;  // a key or a mouse button went down this frame

    // "Horizontal", "Vertical" (arrows or WASD), "Mouse X", "Mouse Y" (pointer
    // movement this frame, 0.1 per pixel). An unknown name is reported once and reads 0.
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;

    bool backKeyDown() const { return getKeyDown(Key::Escape); }
    glm::vec3 acceleration() const { return tilt_.acceleration(); }
    bool hasTiltSensor() const { return tilt_.hasSensor(); }
    bool focused() const { return focused_; }

    // Sticks -1..1 (y up), triggers 0..1; 0 without a pad.
    float getGamepadAxis(GamepadAxis axis) const { return padAxes_[static_cast<std::size_t>(axis)]; }
    bool getGamepadButton(GamepadButton b) const { return padButtons_.held(static_cast<std::size_t>(b)); }
    bool getGamepadButtonDown(GamepadButton b) const { return padButtons_.pressed(static_cast<std::size_t>(b)); }

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    void applyPendingEvents();
    void apply(const inputevents::FingerEvent& event);
    void apply(const inputevents::MouseMoveEvent& event);
    void apply(const inputevents::MouseButtonEvent& event);
    void apply(const inputevents::ScrollEvent& event);
    void apply(const inputevents::KeyEvent& event);
    void apply(const inputevents::TiltEvent& event);
    void apply(const inputevents::GamepadAxisEvent& event);
    void apply(const inputevents::GamepadButtonEvent& event);
    void apply(const inputevents::ReleaseAllEvent& event);
    void moveMouseTo(glm::vec2 position);
    std::optional<float> axis(std::string_view name, bool raw) const;

    std::vector<inputevents::InputEvent> pending_;
    SdlInputTranslator translator_;
    glm::ivec2 screenSize_{1920, 1080};
    double clock_ = 0.0;

    TouchTracker touches_;
    ButtonStates keys_{keyCount};
    ButtonStates mouseButtons_{3};
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    glm::vec2 scrollDelta_{0.0f};
    KeyAxis horizontal_{{Key::Left, Key::A}, {Key::Right, Key::D}, 3.0f, 3.0f};
    KeyAxis vertical_{{Key::Down, Key::S}, {Key::Up, Key::W}, 3.0f, 3.0f};
    TiltInput tilt_;
    bool focused_ = true;
    ButtonStates padButtons_{gamepadButtonCount};
    std::array<float, gamepadAxisCount> padAxes_{};
};

}  // namespace pr
