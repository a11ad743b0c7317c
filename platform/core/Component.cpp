/*
 * Gives a component its link to the running system: state changes and timed calls are passed on to
 * the current Runtime and its scheduler. Without a current Runtime, flags still change but
 * routines and delayed calls are dropped. Calls by name go through the component's TypeInfo, both
 * at once and when a delay has run out.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace pr {

const Lifetime& lifetimeOf(const Component& c) { return c.lifetime(); }
const Lifetime& lifetimeOf(const SceneObject& o) { return o.lifetime(); }

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Runtime* rt = Runtime::current();
    // The flag is already stored at this point. In an inactive hierarchy or on an object that is
    // not live, that is all that happens.
    if (!rt || !rt->isLive(*owner_) || !owner_->activeInHierarchy()) return;
    if (enabled) rt->enableComponent(*this);
    else rt->disableComponent(*this);
}

namespace {
RoutineScheduler* scheduler() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->routines() : nullptr;
}
} // namespace

// Returns 0 when nothing was started. The component's own enabled flag plays no part in the
// decision.
RoutineId Component::startRoutine(Routine routine) {
    // An inactive object cannot run routines; the frame is simply dropped.
    if (!owner_->activeInHierarchy() || !scheduler()) return 0;
    return scheduler()->start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (auto* s = scheduler()) s->stop(id);
}

void Component::stopAllRoutines() {
    if (auto* s = scheduler()) s->stopAll(*this);
}

void Component::invoke(std::function<void()> fn, float delay) {
    if (auto* s = scheduler()) s->invoke(*this, "", std::move(fn), delay);
}

void Component::invoke(std::string_view method, float delay) { invokeRepeating(method, delay, -1); }

void Component::invokeRepeating(std::string_view method, float delay, float rate) {
    if (!type_->method(method)) {
        logError(type_->name + " has no operation \"" + std::string(method) + "\" to invoke");
        return;
    }
    // The lambda needs its own copy of the name, because the characters behind the view may be
    // gone when the delay ends.
    std::string name(method);
    if (auto* s = scheduler()) s->invoke(*this, name, [this, name] { callMethod(name); }, delay, rate);
}

void Component::cancelInvoke() {
    if (auto* s = scheduler()) s->cancelInvokes(*this);
}

void Component::cancelInvoke(std::string_view method) {
    if (auto* s = scheduler(); s && !method.empty()) s->cancelInvokes(*this, method);
}

bool Component::isInvoking(std::string_view method) const {
    auto* s = scheduler();
    return s && s->isInvoking(*this, method);
}

bool Component::callMethod(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = type_->method(method);
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

} // namespace pr
