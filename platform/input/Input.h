/*
 * Forwards static calls to whichever InputState is current, looked up anew on each call. Install a
 * state with use() before game code reads input, as nothing is carried over from the state used
 * before.
 */
#pragma once

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/InputState.h"

namespace pr {

// Game code's view of the input: every call reads the installed InputState,
// or a default one when none is installed.
class Input {
public:
    // The state must outlive its installation; nullptr goes back to the default state.
    static void use(InputState* state);
    // A reference kept from here stays with the old state after use() installs another.
    static InputState& state();

    static int touchCount() { return state().touchCount(); }
    // The index goes on unchecked, as do button numbers and names below; the state decides what an
    // unknown one gives.
    static const Touch& getTouch(int index) { return state().getTouch(index); }
    static bool touchSupported() { return state().touchSupported(); }
    static bool multiTouchEnabled() { return state().multiTouchEnabled(); }
    // Applies only to the state current at this moment, so set it again after installing another.
    static void setMultiTouchEnabled(bool enabled) { state().setMultiTouchEnabled(enabled); }

    static glm::vec2 mousePosition() { return state().mousePosition(); }
    static bool getMouseButton(int button) { return state().getMouseButton(button); }
    static bool getMouseButtonDown(int button) { return state().getMouseButtonDown(button); }
    static bool getMouseButtonUp(int button) { return state().getMouseButtonUp(button); }
    static glm::vec2 mouseScrollDelta() { return state().mouseScrollDelta(); }

    static bool getKey(Key key) { return state().getKey(key); }
    static bool getKeyDown(Key key) { return state().getKeyDown(key); }
    static bool getKeyUp(Key key) { return state().getKeyUp(key); }
    // The name overloads pass the text on as a view, which has to stay valid for the length of the
    // call.
    static bool getKey(std::string_view name) { return state().getKey(name); }
    static bool getKeyDown(std::string_view name) { return state().getKeyDown(name); }
    static bool getKeyUp(std::string_view name) { return state().getKeyUp(name); }
    static bool anyKeyDown() { return state().anyKeyDown(); }

    static float getAxis(std::string_view name) { return state().getAxis(name); }
    static float getAxisRaw(std::string_view name) { return state().getAxisRaw(name); }

    static bool backKeyDown() { return state().backKeyDown(); }
    static glm::vec3 acceleration() { return state().acceleration(); }
    static DeviceType deviceType() { return state().deviceType(); }
};

}  // namespace pr
