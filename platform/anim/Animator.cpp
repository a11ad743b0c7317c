/*
 * Plays a controller's states on an object: the state machine holds the current state and its
 * time, while this component feeds it frame time, fires the events passed and applies the clip's
 * pose. machine() is the way in for nearly every call; it builds the state machine on first need,
 * and without a controller the calls do nothing or return empty values. While enabled, the
 * component is listed in AnimationSystem, which calls tick. A tick advances, then fires events,
 * then applies the pose, so the pose shows a state change made by an event.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace pr {

// Clip events find operations by these registered names, so an event "setTrigger" in a clip can
// drive the Animator playing it.
PR_COMPONENT(Animator) {
    t.field("controller", &Animator::controllerPath);
    t.field("speed", &Animator::speed);
    t.field("updateMode", &Animator::updateMode);
    t.field("applyOnEnable", &Animator::applyOnEnable);
    t.method("play", &Animator::play);
    t.method("setTrigger", &Animator::setTrigger);
    t.method("resetTrigger", &Animator::resetTrigger);
    t.method("rebind", &Animator::rebind);
}

// The bindings are keyed by the address of a clip the old controller may own, so they must go with
// it. Parameter values go with the machine. After a null, the next need falls back to
// controllerPath.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    machine_.reset();
    bindings_.clear();
}

const AnimatorController* Animator::controller() {
    AnimatorStateMachine* m = machine();
    return m ? &m->controller() : nullptr;
}

// The controller file is read on first need, so an Animator added in code
// can be given its path after it was created.
AnimatorStateMachine* Animator::machine() {
    // While a machine exists, a changed controllerPath has no effect.
    if (machine_) return &*machine_;
    if (!controller_ && !controllerPath.empty())
        if (Runtime* rt = Runtime::current()) controller_ = AnimationSystem::of(*rt).library().controller(controllerPath);
    if (!controller_) return nullptr;
    machine_.emplace(controller_);
    return &*machine_;
}

void Animator::warn(const std::string& what) const { logWarning("Animator on \"" + object().path() + "\": " + what); }

void Animator::play(const std::string& state) { play(state, 0); }

void Animator::play(const std::string& state, float normalizedTime) {
    AnimatorStateMachine* m = machine();
    if (!m) return;
    const int index = m->controller().stateIndex(state);
    // The current state keeps playing when the name is unknown.
    if (index < 0) return warn("no state \"" + state + "\" in " + m->controller().file);
    m->play(index, normalizedTime);
}

// Asks without a warning, unlike play, so callers can probe for an optional state.
bool Animator::hasState(std::string_view state) {
    AnimatorStateMachine* m = machine();
    return m && m->controller().stateIndex(state) >= 0;
}

std::string Animator::currentStateName() {
    AnimatorStateMachine* m = machine();
    return m ? m->currentState().name : std::string();
}

bool Animator::isInState(std::string_view state) {
    AnimatorStateMachine* m = machine();
    return m && m->currentState().name == state;
}

float Animator::normalizedTime() {
    AnimatorStateMachine* m = machine();
    return m ? m->normalizedTime() : 0.0f;
}

// With no machine the value is dropped silently and not kept for later; the warning is only for a
// machine that refuses the name. The other setters work alike.
void Animator::setBool(const std::string& name, bool value) {
    if (AnimatorStateMachine* m = machine(); m && !m->setBool(name, value)) warn("no bool parameter \"" + name + "\"");
}

void Animator::setInteger(const std::string& name, int value) {
    if (AnimatorStateMachine* m = machine(); m && !m->setInteger(name, value)) warn("no int parameter \"" + name + "\"");
}

void Animator::setFloat(const std::string& name, float value) {
    if (AnimatorStateMachine* m = machine(); m && !m->setFloat(name, value)) warn("no float parameter \"" + name + "\"");
}

void Animator::setTrigger(const std::string& name) {
    if (AnimatorStateMachine* m = machine(); m && !m->setTrigger(name, true)) warn("no trigger parameter \"" + name + "\"");
}

void Animator::resetTrigger(const std::string& name) {
    if (AnimatorStateMachine* m = machine(); m && !m->setTrigger(name, false)) warn("no trigger parameter \"" + name + "\"");
}

// An empty optional means the machine has no such parameter of that type; the caller then gets
// false or 0 after the warning.
template <class T>
T Animator::parameter(const std::string& name, std::optional<T> value, const char* type) {
    if (!value) warn(std::string("no ") + type + " parameter \"" + name + "\"");
    return value.value_or(T{});
}

bool Animator::getBool(const std::string& name) {
    AnimatorStateMachine* m = machine();
    return m ? parameter(name, m->getBool(name), "bool") : false;
}

int Animator::getInteger(const std::string& name) {
    AnimatorStateMachine* m = machine();
    return m ? parameter(name, m->getInteger(name), "int") : 0;
}

float Animator::getFloat(const std::string& name) {
    AnimatorStateMachine* m = machine();
    return m ? parameter(name, m->getFloat(name), "float") : 0.0f;
}

void Animator::onEnable() {
    if (Runtime* rt = Runtime::current()) AnimationSystem::of(*rt).add(*this);
    // Without applyOnEnable the machine carries on from where it was when disabled. With it, the
    // machine is reset and posed at once, before the next tick, and no events fire here.
    if (!applyOnEnable) return;
    if (AnimatorStateMachine* m = machine()) {
        m->reset();
        applyPose();
    }
}

// Looks the system up rather than using of(), which would create one just to remove from it.
void Animator::onDisable() {
    if (Runtime* rt = Runtime::current())
        if (auto* system = rt->system<AnimationSystem>()) system->remove(*this);
}

void Animator::tick(float scaledDelta, float unscaledDelta) {
    AnimatorStateMachine* m = machine();
    if (!m) return;
    // Speed scales either clock: a step of 0.01 s at speed 2 advances 0.02 s.
    const float dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta) * speed;
    const auto keepClipsAlive = controller_;  // an event may swap the controller
    fireEvents(m->advance(dt));
    // An event may have called setController, which destroys the machine m points to, so the
    // member is tested and m is not used again. The pose then waits for a later tick.
    if (!machine_) return;
    applyPose();
}

// Needs an existing machine_, which both callers make sure of.
void Animator::applyPose() {
    const AnimatorState& state = machine_->currentState();
    if (!state.clip) return;
    // Each clip is bound to the object once, on first use, and the binding is reused on later
    // frames.
    auto it = bindings_.find(state.clip.get());
    if (it == bindings_.end()) it = bindings_.emplace(state.clip.get(), ClipBinding(*state.clip, object())).first;
    // Normalized time counts whole plays: 1.25 with a length and duration of 2 s is 2.5 s, which
    // localTime turns into 0.5 when the state loops and 2 when it does not.
    it->second.sample(state.clip->localTime(machine_->normalizedTime() * state.length(), state.loop));
}

void Animator::fireEvents(const AnimatorStateMachine::Played& played) {
    const AnimationClip* clip = played.state->clip.get();
    if (!clip) return;
    // Gathered first: an event may change the state or the components.
    std::vector<const ClipEvent*> due;
    // fromEntry includes the start of the range, without which an event at time 0 would be missed
    // on entering a state. The pointers stay valid because tick holds the controller.
    clip->forEachEventPassed(played.from, played.to, played.fromEntry, played.state->loop, [&](const ClipEvent& e) { due.push_back(&e); });
    for (const ClipEvent* e : due) {
        // Collected anew for each event, so a component added by one event can receive the next.
        // The Refs let the loop skip a component destroyed by an earlier receiver.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : object().components()) receivers.emplace_back(c.get());
        bool received = false;
        // The call stands left of || so that every receiver gets it; the other way round, the
        // first success would end the calls.
        for (const Ref<Component>& c : receivers)
            if (c) received = c->callMethod(e->function, e->argument) || received;
        if (!received) warn("no component has the operation \"" + e->function + "\" for an event of " + clip->name);
    }
}

} // namespace pr
