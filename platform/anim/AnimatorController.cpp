/*
 * Turns controller JSON into an AnimatorController, checking names, types and cross-references on
 * the way. parse makes the DataReader and the JSON value, and read hands both to a
 * ControllerReader, which fills the controller in place. Parameters and states are read before
 * transitions, because transitions are stored as indices into those two vectors and look the names
 * up while they are read. Problems go to the shared DataReader and reading mostly carries on, so
 * one run can collect several; the reader's ok() then decides between the controller and null.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/DataReader.h"

namespace pr {
namespace {

using nlohmann::json;

// Must keep the order of ParameterType, since named casts the position straight to the enum:
// "float" at index 2 becomes ParameterType::Float.
constexpr const char* kParameterTypes[] = {"bool", "int", "float", "trigger"};
// Must keep the order of ConditionMode in the same way: "less" at index 3 becomes
// ConditionMode::Less.
constexpr const char* kModes[] = {"true", "false", "greater", "less", "equals", "notEquals", "trigger"};

// The comparison is exact, case included. No match gives nullopt, so the caller can report the
// field it was reading.
template <class E, size_t N>
std::optional<E> named(const std::string& s, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

template <size_t N>
std::string listOf(const char* const (&names)[N]) {
    std::string out;
    for (const char* n : names) out += std::string(out.empty() ? "" : ", ") + n;
    return out;
}

// Int and Float share the default case, which leaves them the four comparing modes; "equals" on a
// bool is therefore refused.
bool modeFits(ConditionMode mode, ParameterType type) {
    switch (type) {
    case ParameterType::Bool: return mode == ConditionMode::True || mode == ConditionMode::False;
    case ParameterType::Trigger: return mode == ConditionMode::Trigger;
    default: return mode != ConditionMode::True && mode != ConditionMode::False && mode != ConditionMode::Trigger;
    }
}

// Holds only references, so the reader, the clip source and the controller must outlive it;
// AnimatorController::read uses it as a temporary.
class ControllerReader {
public:
    ControllerReader(DataReader& r, const AnimatorController::ClipSource& clips, AnimatorController& c)
        : r_(r), clips_(clips), c_(c) {}

    void read(const json& j) {
        if (!r_.isObject(j, "")) return;
        r_.checkKeys(j, {"parameters", "states", "defaultState", "transitions"}, "");
        forEach(j, "parameters", false, [this](const json& p, const std::string& w) { readParameter(p, w); });
        forEach(j, "states", true, [this](const json& s, const std::string& w) { readState(s, w); });
        // currentState indexes the state list without a check, so an empty list must not get
        // through. The ok() test holds this message back when an earlier error is already
        // recorded.
        if (j.contains("states") && c_.states.empty() && r_.ok()) r_.error("states", "a controller needs at least one state");
        if (j.contains("defaultState")) {
            const std::string name = r_.text(j, "defaultState", "", "");
            c_.defaultState = stateNamed(name, "defaultState");
        }
        forEach(j, "transitions", false, [this](const json& t, const std::string& w) { readTransition(t, w); });
    }

private:
    DataReader& r_;
    const AnimatorController::ClipSource& clips_;
    AnimatorController& c_;

    // Hands f each element that is an object, with a location text built from the key and index so
    // that errors can name the element. Other elements are skipped and the ones after them are
    // still read.
    template <class F>
    void forEach(const json& j, const char* key, bool required, F&& f) {
        if (const json* items = r_.array(j, key, "", required))
            for (size_t i = 0; i < items->size(); ++i) {
                const std::string where = DataReader::index(key, i);
                if (r_.isObject((*items)[i], where)) f((*items)[i], where);
            }
    }

    // An unknown name is reported and gives index 0, which lets the caller go on and find further
    // errors; the recorded error keeps the controller from being returned.
    int stateNamed(const std::string& name, const std::string& where) {
        const int i = c_.stateIndex(name);
        if (i < 0) r_.error(where, "unknown state \"" + name + "\"");
        return i < 0 ? 0 : i;
    }

    void readParameter(const json& p, const std::string& where) {
        r_.checkKeys(p, {"name", "type", "default"}, where);
        AnimatorParameter param;
        param.name = r_.text(p, "name", where).value_or("");
        const std::string typeName = r_.text(p, "type", where).value_or("bool");
        const auto type = named<ParameterType>(typeName, kParameterTypes);
        // Returning here keeps the parameter out of the list, so a later condition that uses its
        // name can be reported too.
        if (!type) return r_.error(DataReader::join(where, "type"), "unknown parameter type \"" + typeName + "\" (" + listOf(kParameterTypes) + ")");
        param.type = *type;
        // Tested before the push_back, or the parameter would find itself. Lookups by name stop at
        // the first match, so a second parameter of the same name could not be reached.
        if (c_.parameterIndex(param.name) >= 0) r_.error(DataReader::join(where, "name"), "duplicate parameter \"" + param.name + "\"");
        if (p.contains("default")) readDefault(p["default"], param, DataReader::join(where, "default"));
        c_.parameters.push_back(param);
    }

    // Every default is stored as a float: true becomes 1 and the integer 3 becomes 3.0. An int
    // parameter refuses 2.0 as well as 2.5, since the JSON library keeps both as floating-point
    // numbers, while a float parameter also takes a plain 2.
    void readDefault(const json& v, AnimatorParameter& param, const std::string& where) {
        const bool isFlag = param.type == ParameterType::Bool || param.type == ParameterType::Trigger;
        if (isFlag && v.is_boolean()) param.defaultValue = v.get<bool>() ? 1.0f : 0.0f;
        else if (param.type == ParameterType::Int && v.is_number_integer()) param.defaultValue = v.get<float>();
        else if (param.type == ParameterType::Float && v.is_number()) param.defaultValue = v.get<float>();
        else r_.error(where, std::string("expected a value of type ") + kParameterTypes[static_cast<int>(param.type)] + ", got " + v.dump());
    }

    void readState(const json& s, const std::string& where) {
        r_.checkKeys(s, {"name", "clip", "speed", "loop"}, where);
        AnimatorState state;
        state.name = r_.text(s, "name", where).value_or("");
        if (c_.stateIndex(state.name) >= 0) r_.error(DataReader::join(where, "name"), "duplicate state \"" + state.name + "\"");
        state.speed = r_.number(s, "speed", where, 1.0f);
        if (s.contains("clip")) state.clip = readClip(s["clip"], DataReader::join(where, "clip"));
        // Has to follow the clip, whose own loop flag is the fallback. Without a clip the fallback
        // is false.
        state.loop = r_.flag(s, "loop", where, state.clip && state.clip->loop);
        c_.states.push_back(std::move(state));
    }

    // An inline object is parsed with the same reader, so its errors count against this
    // controller. A string goes to the clip source, whose error text is reported at this field.
    std::shared_ptr<const AnimationClip> readClip(const json& clip, const std::string& where) {
        if (clip.is_object()) return AnimationClip::read(clip, r_, where);
        if (!clip.is_string()) {
            r_.error(where, "expected a clip name or an inline clip object");
            return nullptr;
        }
        std::string error;
        auto loaded = clips_(clip.get<std::string>(), error);
        if (!loaded) r_.error(where, error);
        return loaded;
    }

    void readTransition(const json& t, const std::string& where) {
        r_.checkKeys(t, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"}, where);
        AnimatorTransition tr;
        const std::string from = r_.text(t, "from", where).value_or("Any");
        // "Any" is tested before the state names, so as a source it means every state. kAnyState
        // is -1, outside the range of real state indices.
        tr.from = from == "Any" ? AnimatorTransition::kAnyState : stateNamed(from, DataReader::join(where, "from"));
        if (auto to = r_.text(t, "to", where)) tr.to = stateNamed(*to, DataReader::join(where, "to"));
        tr.hasExitTime = r_.flag(t, "hasExitTime", where, false);
        tr.exitTime = r_.number(t, "exitTime", where, 1.0f);
        // Only checked here and not kept, as AnimatorTransition has no field for it.
        if (r_.number(t, "duration", where, 0.0f) < 0) r_.error(DataReader::join(where, "duration"), "must not be negative");
        tr.canTransitionToSelf = r_.flag(t, "canTransitionToSelf", where, false);
        if (const json* conditions = r_.array(t, "conditions", where, false))
            for (size_t i = 0; i < conditions->size(); ++i) {
                const std::string w = DataReader::index(DataReader::join(where, "conditions"), i);
                if (r_.isObject((*conditions)[i], w)) readCondition((*conditions)[i], w, tr);
            }
        // A transition that always holds would fire every frame.
        if (tr.conditions.empty() && !tr.hasExitTime && r_.ok()) r_.error(where, "needs conditions or hasExitTime");
        c_.transitions.push_back(std::move(tr));
    }

    void readCondition(const json& c, const std::string& where, AnimatorTransition& tr) {
        r_.checkKeys(c, {"parameter", "mode", "value"}, where);
        const auto name = r_.text(c, "parameter", where);
        if (!name) return;
        // The condition keeps this index and not the name, so the parameter list must not be
        // reordered afterwards.
        const int index = c_.parameterIndex(*name);
        if (index < 0) return r_.error(DataReader::join(where, "parameter"), "unknown parameter \"" + *name + "\"");
        const ParameterType type = c_.parameters[static_cast<size_t>(index)].type;
        const char* defaultMode = type == ParameterType::Trigger ? "trigger" : type == ParameterType::Bool ? "true" : "";
        const std::string modeName = r_.text(c, "mode", where, defaultMode);
        const auto mode = named<ConditionMode>(modeName, kModes);
        if (!mode) return r_.error(DataReader::join(where, "mode"), "unknown mode \"" + modeName + "\" (" + listOf(kModes) + ")");
        if (!modeFits(*mode, type))
            return r_.error(DataReader::join(where, "mode"), "\"" + modeName + "\" does not apply to the " +
                                                                 kParameterTypes[static_cast<int>(type)] + " parameter \"" + *name + "\"");
        // Bools and triggers keep threshold 0, which their modes do not read. Ints and floats need
        // a "value"; without one the condition is not added.
        TransitionCondition cond{index, *mode, 0};
        if (type == ParameterType::Int || type == ParameterType::Float) {
            const auto value = r_.number(c, "value", where);
            if (!value) return;
            cond.threshold = *value;
        }
        tr.conditions.push_back(cond);
    }
};

} // namespace

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index also selects the live value in AnimatorStateMachine, which stores its values in
// parameter order. Callers must test for -1 before using it.
int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::parse(const std::string& text, const std::string& file,
                                                                    const ClipSource& clips, std::vector<std::string>& errors) {
    DataReader r(file, errors);
    auto j = r.parse(text);
    return j ? read(*j, r, clips) : nullptr;
}

// A partly filled controller is dropped when the reader holds errors. A good one is returned as
// const, so state machines can share it while each keeps its own values.
std::shared_ptr<const AnimatorController> AnimatorController::read(const json& j, DataReader& r, const ClipSource& clips) {
    auto controller = std::make_shared<AnimatorController>();
    controller->file = r.file();
    ControllerReader(r, clips, *controller).read(j);
    return r.ok() ? controller : nullptr;
}

} // namespace pr
