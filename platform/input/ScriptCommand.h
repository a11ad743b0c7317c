#pragma once

#include <optional>
#include <string>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"

namespace pr {

// A screen position as a script names it; the player turns it into pixels.
struct ScriptPoint {
    enum class Space {
        Reference,  // 1920x1080 reference space, bottom-left origin, scaled to the screen
        Pixels,     // screen pixels, bottom-left origin
        Target      // a named UI element, resolved when the command runs
    };
    Space space = Space::Reference;
    glm::vec2 xy{0.0f};
    std::string target;  // element path for Space::Target, without the '@'
};

// A finger presses at `from`, slides to `to` (or stays) over `duration`
// seconds and lifts: a tap (duration 0), a hold, a drag or a swipe.
struct StrokeCommand {
    ScriptPoint from;
    std::optional<ScriptPoint> to;
    double duration = 0.0;
    int finger = 0;
};

// A finger that stays down across other commands until its FingerUpCommand.
struct FingerDownCommand {
    ScriptPoint at;
    int finger = 0;
};

struct FingerUpCommand {
    std::optional<ScriptPoint> at;  // where it was pressed (or last put) when absent
    int finger = 0;
};

struct KeyCommand {
    Key key;
    bool down;
};

struct TiltCommand {
    glm::vec3 acceleration;
};

struct PadCommand {
    GamepadButton button;
    bool down;
};

// The window loses the focus (or is minimised), or gets it back.
struct FocusCommand {
    bool focused;
};

// Something only the program can do; the player hands it over in a queue.
struct ScriptRequest {
    enum class Kind { Screenshot, Quit };
    Kind kind;
    std::string path;  // the screenshot file
};

using ScriptAction =
    std::variant<StrokeCommand, FingerDownCommand, FingerUpCommand, KeyCommand, PadCommand, TiltCommand, FocusCommand,
                 ScriptRequest>;

struct ScriptCommand {
    int line = 0;       // in the script text, for messages
    double time = 0.0;  // unscaled seconds since the script started
    ScriptAction action;
};

}  // namespace pr
