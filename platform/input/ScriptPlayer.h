#pragma once

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"

namespace pr {

// Plays an input script into an InputState. Each frame, call advance() with
// the unscaled frame time before the state's beginFrame(): the commands due
// by then feed their events. The first advance() is the script's time 0. Screenshots and quitting are left to the program
// through takeRequests(). A command that cannot run (an element that cannot
// be found, a finger that is not down) is reported as one line on the error
// stream and skipped.
class ScriptPlayer {
public:
    // Screen pixels of a named UI element ("Canvas/Panel/OK"), if it exists.
    using TargetResolver = std::function<std::optional<glm::vec2>(std::string_view path)>;

    ScriptPlayer(InputScript script, InputState& state, std::ostream& errors = std::cerr);

    void setTargetResolver(TargetResolver resolver) { resolver_ = std::move(resolver); }

    void advance(float unscaledDt);
    bool finished() const;
    double time() const { return time_; }
    std::vector<ScriptRequest> takeRequests();

private:
    // A finger sliding from `from` to `to` between two script times.
    struct ActiveStroke {
        glm::vec2 from;
        glm::vec2 to;
        double start;
        double end;
        int finger;
    };

    void continueStrokes();
    bool stepStroke(const ActiveStroke& stroke);  // true when the stroke has ended
    void run(const ScriptCommand& command);
    void perform(const StrokeCommand& stroke, const ScriptCommand& command);
    void perform(const FingerDownCommand& down, const ScriptCommand& command);
    void perform(const FingerUpCommand& up, const ScriptCommand& command);
    void perform(const KeyCommand& key, const ScriptCommand& command);
    void perform(const PadCommand& pad, const ScriptCommand& command);
    void perform(const TiltCommand& tilt, const ScriptCommand& command);
    void perform(const FocusCommand& focus, const ScriptCommand& command);
    void perform(const ScriptRequest& request, const ScriptCommand& command);
    std::optional<glm::vec2> resolve(const ScriptPoint& point, int line);
    void report(int line, std::string_view message);

    InputScript script_;
    InputState& state_;
    std::ostream& errors_;
    TargetResolver resolver_;
    bool started_ = false;
    double time_ = 0.0;
    std::size_t nextCommand_ = 0;
    std::vector<ActiveStroke> strokes_;
    std::map<int, glm::vec2> heldFingers_;  // fingers put down by 'down', where they are
    std::vector<ScriptRequest> requests_;
};

}  // namespace pr
