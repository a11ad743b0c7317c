/*
 * Binds a named property, works out its start and end values, and moves the property between them
 * as time passes. restart, playForward, playBackwards and complete first resolve the property and
 * prepare the ends, and do nothing if either fails. After that tick uses up the delay, advance
 * moves position_ through one or more passes, endPass decides whether to loop or stop, and apply
 * writes the eased value. position_, heading_ and toStart_ carry the state from frame to frame, so
 * a tween can be paused or turned round midway.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace pr {

PR_COMPONENT(Tween) {
    t.field("id", &Tween::id);
    t.field("target", &Tween::target);
    t.field("property", &Tween::property);
    t.field("from", &Tween::fromValue);
    t.field("to", &Tween::toValue);
    t.field("duration", &Tween::duration);
    t.field("delay", &Tween::delay);
    t.field("ease", &Tween::ease);
    t.field("loops", &Tween::loops);
    t.field("loopType", &Tween::loopType);
    t.field("autoPlay", &Tween::autoPlay);
    t.field("ignoreTimeScale", &Tween::ignoreTimeScale);
    t.method("restart", &Tween::restart);
    t.method("playForward", &Tween::playForward);
    t.method("playBackwards", &Tween::playBackwards);
    t.method("pause", &Tween::pause);
    t.method("complete", &Tween::complete);
}

namespace {

// The first component of `object` with a four-channel "color" field.
const TypeInfo* colouredType(const SceneObject& object) {
    for (const auto& c : object.components())
        if (const FieldInfo* f = c->typeInfo().field("color"); f && f->channels == 4) return &c->typeInfo();
    return nullptr;
}

const TypeInfo* typeOn(const SceneObject& object, std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    return type && BoundProperty::findComponent(object, *type) ? type : nullptr;
}

// The short names widgets use, else a full property path.
std::string propertyFor(const SceneObject& object, const std::string& name, PropertyPath& out) {
    if (name == "position") {
        if (const TypeInfo* rect = typeOn(object, "RectTransform")) return PropertyPath::ofField(*rect, "anchoredPosition", out);
        return PropertyPath::parse("transform.localPosition", out);
    }
    if (name == "scale") return PropertyPath::parse("transform.localScale", out);
    if (name == "rotation") return PropertyPath::parse("transform.localEulerAngles", out);
    if (name == "alpha" || name == "color") {
        if (name == "alpha")
            if (const TypeInfo* group = typeOn(object, "CanvasGroup")) return PropertyPath::ofField(*group, "alpha", out);
        const TypeInfo* coloured = colouredType(object);
        if (!coloured) return "\"" + object.name + "\" has no CanvasGroup or component with a colour to fade";
        // With no CanvasGroup, "alpha" on an object whose first coloured component is Image
        // becomes "Image.color.a", a single channel, while "color" keeps all four.
        const std::string path = coloured->name + (name == "alpha" ? ".color.a" : ".color");
        return PropertyPath::parse(path, out);
    }
    return PropertyPath::parse(name, out);
}

} // namespace

void Tween::warn(const std::string& what) const { logWarning("Tween on \"" + object().path() + "\": " + what); }

// Problems are reported once; a tween that cannot bind stays idle.
bool Tween::resolve() {
    if (resolved_) return bound_.alive();
    if (property.empty()) return false;  // not set up yet (just added in code)
    // Set before the lookup, so a failed bind is neither retried nor reported again. The empty
    // property above returns earlier and can still bind later.
    resolved_ = true;
    SceneObject* obj = target.empty() ? &object() : object().find(target);
    std::string err = obj ? "" : "no child \"" + target + "\"";
    PropertyPath path;
    if (err.empty()) err = propertyFor(*obj, property, path);
    if (err.empty()) err = BoundProperty::bind(*obj, "", path, bound_);
    if (!err.empty()) {
        warn(err);
        bound_ = {};
        return false;
    }
    float now[BoundProperty::kMaxChannels];
    bound_.get(now);
    // Taken only when the property is bound, so a tween without "from" goes back to this value on
    // each restart, not to wherever the property is by then.
    foundAtStart_ = TweenValue::of(now, bound_.channels());
    return true;
}

bool Tween::prepareEnds() {
    const int channels = bound_.channels();
    const TweenValue& startValue = fromValue.count ? fromValue : foundAtStart_;
    endsReady_ = startValue.widen(channels, start_) && toValue.widen(channels, end_);
    if (!endsReady_)
        warn("\"from\" and \"to\" need 1 or " + std::to_string(channels) + " values for " + bound_.describe() + " (got " +
             std::to_string(fromValue.count) + " and " + std::to_string(toValue.count) + ")");
    return endsReady_;
}

bool Tween::ready() { return resolve() && (endsReady_ || prepareEnds()); }

void Tween::restart() {
    // The ends are prepared again even when they are ready, so changes to fromValue or toValue
    // since the last run take effect; playForward and playBackwards keep the ends they have.
    if (!resolve() || !prepareEnds()) return;
    position_ = 0;
    heading_ = 1;
    toStart_ = false;
    passesDone_ = 0;
    delayLeft_ = delay;
    playing_ = true;
    apply();
}

void Tween::playForward() {
    if (!ready()) return;
    heading_ = 1;
    toStart_ = false;
    delayLeft_ = 0;
    playing_ = true;
}

void Tween::playBackwards() {
    if (!ready()) return;
    heading_ = -1;
    toStart_ = true;
    delayLeft_ = 0;
    playing_ = true;
}

void Tween::pause() { playing_ = false; }

void Tween::complete() {
    if (!ready()) return;
    // An endless yoyo has no last pass, so finalPosition gives duration for it. finish then runs
    // onComplete just as at a natural end.
    position_ = toStart_ ? 0 : finalPosition();
    finish();
}

// A yoyo with an even number of passes ends where it began.
float Tween::finalPosition() const { return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0 : duration; }

void Tween::tick(float scaledDelta, float unscaledDelta) {
    if (!playing_) return;
    float dt = ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time left over from the delay goes into the movement: with 0.1 s of delay left and a
        // 0.25 s frame, 0.15 s is played.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    advance(dt);
    if (playing_) apply();
}

void Tween::advance(float dt) {
    if (duration <= 0) {
        position_ = toStart_ ? 0 : finalPosition();
        return finish();
    }
    // One long frame can span several passes. With duration 1, two yoyo loops, position_ 0.9 and
    // dt 0.3, the first 0.1 reaches the end, heading_ flips, and the other 0.2 brings position_
    // back to 0.8. duration must be positive here, or room would stay 0 and an endless tween would
    // never leave the loop.
    while (playing_ && dt > 0) {
        const float room = heading_ > 0 ? duration - position_ : position_;
        if (dt < room) {
            position_ += static_cast<float>(heading_) * dt;
            return;
        }
        dt -= room;
        position_ = heading_ > 0 ? duration : 0;
        endPass();
    }
}

void Tween::endPass() {
    if (toStart_) return finish();
    ++passesDone_;
    // A loops value of 0 plays one pass, like 1, and a negative one never finishes here.
    if (loops >= 0 && passesDone_ >= std::max(loops, 1)) return finish();
    if (loopType == LoopType::Yoyo) heading_ = -heading_;
    else position_ = 0;
}

void Tween::finish() {
    playing_ = false;
    // tick skips apply once playing_ is false, so the last value has to be written here.
    apply();
    if (removeWhenDone_) destroy(this);
    if (onComplete) {
        auto done = onComplete;  // the callback may replace itself
        done();
    }
}

void Tween::apply() {
    const float f = duration > 0 ? applyEase(ease, position_ / duration) : 1.0f;
    float values[BoundProperty::kMaxChannels];
    for (int i = 0; i < start_.count; ++i) values[i] = start_[i] + (end_[i] - start_[i]) * f;
    bound_.set(values);
}

template <class F>
void Tween::forEachWithId(SceneObject& object, std::string_view id, F&& f) {
    for (Tween* t : object.getComponentsInChildren<Tween>(true))
        if (id.empty() || t->id == id) f(*t);
}

void Tween::restartAll(SceneObject& object, std::string_view id) {
    forEachWithId(object, id, [](Tween& t) { t.restart(); });
}

void Tween::playBackwardsAll(SceneObject& object, std::string_view id) {
    forEachWithId(object, id, [](Tween& t) { t.playBackwards(); });
}

Tween* Tween::to(Component& component, std::string_view field, TweenValue target, float duration, Ease ease) {
    PropertyPath path;
    if (std::string err = PropertyPath::parse(component.typeInfo().name + "." + std::string(field), path); !err.empty()) {
        logWarning("Tween::to on \"" + component.object().path() + "\": " + err);
        return nullptr;
    }
    Tween* t = component.object().addComponent<Tween>();
    t->bound_ = BoundProperty::onComponent(component, path);
    // Marks the direct binding as done, so the restart below does not look the property up by
    // name. The ends, duration and ease must be set before that call.
    t->resolved_ = true;
    float now[BoundProperty::kMaxChannels];
    t->bound_.get(now);
    t->foundAtStart_ = TweenValue::of(now, t->bound_.channels());
    t->property = path.text;
    t->toValue = target;
    t->duration = duration;
    t->ease = ease;
    t->removeWhenDone_ = true;
    t->restart();
    return t;
}

void Tween::onEnable() {
    if (Runtime* rt = Runtime::current()) AnimationSystem::of(*rt).add(*this);
    if (autoPlay) restart();
}

// playing_ is left alone, so a running tween without autoPlay goes on from the same position_ when
// it is enabled again.
void Tween::onDisable() {
    if (Runtime* rt = Runtime::current())
        if (auto* system = rt->system<AnimationSystem>()) system->remove(*this);
}

} // namespace pr
