#pragma once
// The live side of a controller: parameter values, the current state and
// its normalised time (1 = one pass of the state's clip; it keeps counting
// past 1), and the transition rules. It knows nothing of scene objects.
//
// Each advance moves the time on, then checks the transitions: Any-state
// ones first, then the current state's, in file order; the first whose
// conditions all hold (and whose exit time is reached, when it has one)
// cuts to its target at time 0 and consumes the triggers it tested. At most
// one transition is taken per advance.
#include "platform/anim/AnimatorController.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace pr {

class AnimatorStateMachine {
public:
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *controller_; }
    // The default state at time 0, every parameter at its default.
    void reset();

    const AnimatorState& currentState() const { return controller_->states[static_cast<size_t>(current_)]; }
    float normalizedTime() const { return normalizedTime_; }
    void play(int state, float normalizedTime);

    // False when there is no parameter of that name and type.
    bool setBool(std::string_view name, bool value);
    bool setInteger(std::string_view name, int value);
    bool setFloat(std::string_view name, float value);
    bool setTrigger(std::string_view name, bool set);
    std::optional<bool> getBool(std::string_view name) const;
    std::optional<int> getInteger(std::string_view name) const;
    std::optional<float> getFloat(std::string_view name) const;

    // What one advance played of the state it started in, in clip seconds.
    struct Played {
        const AnimatorState* state;
        float from, to;
        bool fromEntry;  // `from` is the moment the state was entered
    };
    // `dt` is in seconds, already scaled by the animator's speed.
    Played advance(float dt);

private:
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // by parameter index; bools and triggers 0 or 1
    int current_ = 0;
    float normalizedTime_ = 0;
    bool justEntered_ = true;

    float* valueOf(std::string_view name, ParameterType type);
    const float* valueOf(std::string_view name, ParameterType type) const;
    bool holds(const TransitionCondition& c) const;
    bool passes(const AnimatorTransition& t) const;
    void take(const AnimatorTransition& t);
};

} // namespace pr
