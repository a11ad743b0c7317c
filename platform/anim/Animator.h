#pragma once
// Plays an animation controller on its object: the current state's clip
// is applied to the object and the objects below it in every animation
// step. Data-file fields:
//   "controller":    the controller's name (see AnimationLibrary.h), e.g. "menu"
//   "speed":         multiplies the playback speed (0 freezes, 2 doubles)
//   "updateMode":    "Normal" (scaled time) or "UnscaledTime" (runs while the time scale is 0)
//   "applyOnEnable": each enable restarts the default state with default
//                    parameters and poses the hierarchy at once; when false
//                    the state and parameters survive a disable
// Unknown states and parameters asked for by game code are one warning and no change.
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/anim/ClipBinding.h"
#include "platform/core/Component.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pr {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    std::string controllerPath;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool applyOnEnable = true;

    // Uses a controller built in code in place of the "controller" file.
    void setController(std::shared_ptr<const AnimatorController> controller);
    // Null while no controller could be loaded.
    const AnimatorController* controller();

    void play(const std::string& state);
    void play(const std::string& state, float normalizedTime);
    bool hasState(std::string_view state);
    std::string currentStateName();
    bool isInState(std::string_view state);
    // Passes of the current state so far (1 = once through its clip; keeps counting).
    float normalizedTime();

    void setBool(const std::string& name, bool value);
    void setInteger(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool getBool(const std::string& name);
    int getInteger(const std::string& name);
    float getFloat(const std::string& name);

    // Resolves the clips' targets again after the hierarchy changed.
    void rebind() { bindings_.clear(); }

    // Called by the AnimationSystem once a frame.
    void tick(float scaledDelta, float unscaledDelta);

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<const AnimatorController> controller_;
    std::optional<AnimatorStateMachine> machine_;
    std::map<const AnimationClip*, ClipBinding> bindings_;

    AnimatorStateMachine* machine();
    void applyPose();
    void fireEvents(const AnimatorStateMachine::Played& played);
    void warn(const std::string& what) const;
    template <class T>
    T parameter(const std::string& name, std::optional<T> value, const char* type);
};

} // namespace pr

PR_ENUM(pr::AnimatorUpdateMode, "Normal", "UnscaledTime");
