#pragma once
// An event a widget raises (a button's click). Code adds and removes
// listeners at run time; data files add persistent calls, each naming a
// target object, a component type on it, one of that type's registered
// operations and an optional argument:
//
//   "onClick": [ { "target": "Canvas/Panel", "component": "LevelManager",
//                  "method": "TimerStart", "argument": 3 } ]
//
// invoke() runs the persistent calls first, then the listeners, in order.
// Copies of a widget keep the persistent calls (targets inside the copied
// hierarchy point at the copies) but not the run-time listeners.
#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace pr::ui {

struct PersistentCall {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    MethodArg argument;
};

class UiEvent {
public:
    using Listener = std::function<void()>;

    int addListener(Listener listener) { return listeners_.subscribe(std::move(listener)); }
    // An id that is not (or no longer) listening is ignored.
    void removeListener(int id) { listeners_.unsubscribe(id); }
    // Run-time listeners only; persistent calls stay.
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return listeners_.count(); }

    std::vector<PersistentCall> persistentCalls;

    void invoke() const;

private:
    Signal listeners_;
};

// The component of `object` whose class (or a base of it) is named `typeName`.
Component* findComponentNamed(const SceneObject& object, std::string_view typeName);
// Reads one call of a data file; returns an error text or "".
std::string readPersistentCall(const nlohmann::json& j, PersistentCall& call, LoadContext& ctx);

} // namespace pr::ui

namespace pr {

template <>
struct FieldTraits<ui::UiEvent> {
    static const char* name() { return "event"; }
    static std::string read(ui::UiEvent& out, const nlohmann::json& j, LoadContext& ctx);
    static void copy(ui::UiEvent& dst, const ui::UiEvent& src, const CloneMap& map);
};

} // namespace pr
