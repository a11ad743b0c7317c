#pragma once
// An animation controller: parameters, states that play clips, and the
// transitions between them. The file format (JSON, comments allowed):
//
//   { "parameters": [ { "name": "open", "type": "bool", "default": false },
//                     { "name": "level", "type": "int" },
//                     { "name": "speed", "type": "float", "default": 0.5 },
//                     { "name": "hit", "type": "trigger" } ],
//     "defaultState": "Closed",                      // the first state when omitted
//     "states": [ { "name": "Closed", "clip": "panel_closed" },       // anim/panel_closed.clip.json
//                 { "name": "Open", "clip": { <inline clip> }, "speed": 1, "loop": true },
//                 { "name": "Idle" } ],                                // no clip: lasts one second
//     "transitions": [
//       { "from": "Closed", "to": "Open",
//         "conditions": [ { "parameter": "open", "mode": "true" } ] },
//       { "from": "Any", "to": "Closed", "conditions": [ { "parameter": "hit" } ] },
//       { "from": "Open", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] }
//
// Condition modes: "true" / "false" for bools; "greater", "less", "equals",
// "notEquals" with a "value" for ints and floats; triggers need no mode
// ("trigger"), bools default to "true". A state's "loop" overrides its
// clip's. "duration" of a transition is accepted but every change is a cut.
#include "platform/anim/AnimationClip.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

enum class ParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { True, False, Greater, Less, Equals, NotEquals, Trigger };

struct TransitionCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::True;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state
    float speed = 1;
    bool loop = false;
    // Seconds of one pass, which normalised time counts in.
    float length() const { return clip ? clip->duration : 1.0f; }
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the state
    bool canTransitionToSelf = false;  // Any-state transitions only
};

class AnimatorController {
public:
    // Loads a clip named in a state ("panel_closed"); null with an error text on failure.
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& name, std::string& error)>;

    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in file order
    int defaultState = 0;

    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;

    // Null when anything is malformed; every problem names the file and the field.
    static std::shared_ptr<const AnimatorController> read(const nlohmann::json& j, DataReader& reader, const ClipSource& clips);
    static std::shared_ptr<const AnimatorController> parse(const std::string& text, const std::string& file,
                                                           const ClipSource& clips, std::vector<std::string>& errors);
};

} // namespace pr
