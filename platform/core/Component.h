#pragma once
// Base of every behaviour attached to a scene object. The runtime calls the
// hooks below; a class overrides the ones it needs. Per-frame hooks cost
// nothing for classes that do not override them.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

#include <functional>
#include <string_view>

namespace pr {

class SceneObject;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;

class Component {
public:
    virtual ~Component() = default;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    const TypeInfo& typeInfo() const { return *type_; }
    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // Timed routines run on this component and end when its object is
    // deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Delayed calls run in scaled time, keep firing while the object is
    // inactive and are cancelled when the component is destroyed.
    void invoke(std::function<void()> fn, float delay);
    // Calls a registered operation by name after `delay`.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
    // Calls a registered operation now; false when there is none by that name.
    bool callMethod(std::string_view method, const MethodArg& arg = {});

    // ---- Hooks, called by the runtime ----
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}

private:
    friend class SceneObject;
    friend class Runtime;

    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Lifetime lifetime_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable delivered and not yet matched by onDisable
    bool destroyPending_ = false;
};

namespace detail {
template <class T, class M>
constexpr bool overrides = !std::is_same_v<M, void (Component::*)()>;
template <class M>
constexpr unsigned pointerHookBit(PointerHook hook) {
    return std::is_same_v<M, void (Component::*)(const PointerEvent&)> ? 0u : static_cast<unsigned>(hook);
}
}

template <class T>
const TypeInfo& typeOf() {
    static TypeInfo& info = [] () -> TypeInfo& {
        TypeInfo& i = TypeRegistry::instance().infoFor(typeid(T));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            i.create = [] { return std::unique_ptr<Component>(new T()); };
        i.hasUpdate = detail::overrides<T, decltype(&T::update)>;
        i.hasLateUpdate = detail::overrides<T, decltype(&T::lateUpdate)>;
        i.hasFixedUpdate = detail::overrides<T, decltype(&T::fixedUpdate)>;
        i.pointerHooks = detail::pointerHookBit<decltype(&T::onPointerDown)>(PointerHook::Down) |
                         detail::pointerHookBit<decltype(&T::onPointerUp)>(PointerHook::Up) |
                         detail::pointerHookBit<decltype(&T::onPointerClick)>(PointerHook::Click) |
                         detail::pointerHookBit<decltype(&T::onBeginDrag)>(PointerHook::BeginDrag) |
                         detail::pointerHookBit<decltype(&T::onDrag)>(PointerHook::Drag) |
                         detail::pointerHookBit<decltype(&T::onEndDrag)>(PointerHook::EndDrag);
        return i;
    }();
    return info;
}

} // namespace pr

#include "platform/core/SceneObject.h"
#include "platform/core/ReferenceTraits.h"

namespace pr {
template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
} // namespace pr
