/*
 * Runs one controller: the parameter values, the current state and its time live here, while the
 * controller stays const. Setters and getters reach a value through valueOf, which matches both
 * name and type. advance moves the time on, lets passes and holds judge the transitions, and has
 * take clear the tested triggers and cut through play.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include <cmath>

namespace pr {

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    reset();
}

// Values are pushed in parameter order, which is what lets a parameter index address values_
// directly.
void AnimatorStateMachine::reset() {
    values_.clear();
    for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
    play(controller_->defaultState, 0);
}

// The index is not checked here and currentState uses it as it is, so callers must pass a valid
// one and never the -1 of a failed lookup.
void AnimatorStateMachine::play(int state, float normalizedTime) {
    current_ = state;
    normalizedTime_ = normalizedTime;
    justEntered_ = true;
}

// The type must match exactly: setFloat on an int parameter finds nothing, changes nothing and
// returns false.
const float* AnimatorStateMachine::valueOf(std::string_view name, ParameterType type) const {
    const int i = controller_->parameterIndex(name);
    if (i < 0 || controller_->parameters[static_cast<size_t>(i)].type != type) return nullptr;
    return &values_[static_cast<size_t>(i)];
}

float* AnimatorStateMachine::valueOf(std::string_view name, ParameterType type) {
    return const_cast<float*>(static_cast<const AnimatorStateMachine&>(*this).valueOf(name, type));
}

bool AnimatorStateMachine::setBool(std::string_view name, bool value) {
    float* v = valueOf(name, ParameterType::Bool);
    if (v) *v = value ? 1.0f : 0.0f;
    return v != nullptr;
}

bool AnimatorStateMachine::setInteger(std::string_view name, int value) {
    float* v = valueOf(name, ParameterType::Int);
    if (v) *v = static_cast<float>(value);
    return v != nullptr;
}

bool AnimatorStateMachine::setFloat(std::string_view name, float value) {
    float* v = valueOf(name, ParameterType::Float);
    if (v) *v = value;
    return v != nullptr;
}

bool AnimatorStateMachine::setTrigger(std::string_view name, bool set) {
    float* v = valueOf(name, ParameterType::Trigger);
    if (v) *v = set ? 1.0f : 0.0f;
    return v != nullptr;
}

std::optional<bool> AnimatorStateMachine::getBool(std::string_view name) const {
    const float* v = valueOf(name, ParameterType::Bool);
    return v ? std::optional<bool>(*v != 0) : std::nullopt;
}

std::optional<int> AnimatorStateMachine::getInteger(std::string_view name) const {
    const float* v = valueOf(name, ParameterType::Int);
    return v ? std::optional<int>(static_cast<int>(std::lround(*v))) : std::nullopt;
}

std::optional<float> AnimatorStateMachine::getFloat(std::string_view name) const {
    const float* v = valueOf(name, ParameterType::Float);
    return v ? std::optional<float>(*v) : std::nullopt;
}

bool AnimatorStateMachine::holds(const TransitionCondition& c) const {
    const float v = values_[static_cast<size_t>(c.parameter)];
    switch (c.mode) {
    case ConditionMode::True:
    case ConditionMode::Trigger: return v != 0;
    case ConditionMode::False: return v == 0;
    case ConditionMode::Greater: return v > c.threshold;
    case ConditionMode::Less: return v < c.threshold;
    case ConditionMode::Equals: return v == c.threshold;
    case ConditionMode::NotEquals: return v != c.threshold;
    }
    return false;
}

bool AnimatorStateMachine::passes(const AnimatorTransition& t) const {
    // Without the self test, an Any-state transition on a bool that stays true would restart its
    // own target in every advance.
    if (t.from == AnimatorTransition::kAnyState ? (t.to == current_ && !t.canTransitionToSelf) : t.from != current_) return false;
    if (t.hasExitTime && normalizedTime_ < t.exitTime) return false;
    for (const TransitionCondition& c : t.conditions)
        if (!holds(c)) return false;
    return true;
}

// Triggers are cleared only by a transition that is taken; one that no taken transition tested
// stays set for later advances.
void AnimatorStateMachine::take(const AnimatorTransition& t) {
    for (const TransitionCondition& c : t.conditions)
        if (c.mode == ConditionMode::Trigger) values_[static_cast<size_t>(c.parameter)] = 0;
    play(t.to, 0);
}

AnimatorStateMachine::Played AnimatorStateMachine::advance(float dt) {
    const AnimatorState& state = currentState();
    const float length = state.length();
    Played played{&state, normalizedTime_ * length, 0, justEntered_};
    normalizedTime_ += dt * state.speed / length;
    played.to = normalizedTime_ * length;
    justEntered_ = false;

    for (bool any : {true, false})
        for (const AnimatorTransition& t : controller_->transitions)
            if ((t.from == AnimatorTransition::kAnyState) == any && passes(t)) {
                take(t);
                return played;
            }
    return played;
}

} // namespace pr
