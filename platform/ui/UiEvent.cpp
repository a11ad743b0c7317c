/*
 * Loads, copies and runs the calls that data files attach to widget events. Reading checks each
 * call against the type registry and stores its argument already converted, while the target is
 * bound later through the load context. invoke() then looks up target, component and method afresh
 * for each persistent call before it notifies the run-time listeners. A call that cannot run is
 * logged and skipped, so the ones after it still get their turn.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace pr::ui {
namespace {

// The search starts at the type itself and follows the base links, so a type matches its own name
// too.
bool isOrDerivesFrom(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* t = &type; t; t = t->base)
        if (t->name == name) return true;
    return false;
}

// Data files write 3 for a float operation's 3.0; ints widen, the rest must match.
std::optional<MethodArg> argumentFor(const MethodInfo& method, const MethodArg& given) {
    std::optional<MethodArg> out(std::in_place);  // built in place: no temporary for the optimiser to misread
    // A method without a parameter accepts whatever is given and drops it; readPersistentCall
    // refuses a surplus argument itself.
    if (method.argType.empty()) return out;
    if (method.argType == "float" && std::holds_alternative<int>(given)) {
        out->emplace<float>(static_cast<float>(std::get<int>(given)));
        return out;
    }
    const bool fits = (method.argType == "int" && std::holds_alternative<int>(given)) ||
                      (method.argType == "float" && std::holds_alternative<float>(given)) ||
                      (method.argType == "string" && std::holds_alternative<std::string>(given)) ||
                      (method.argType == "bool" && std::holds_alternative<bool>(given));
    if (fits) return given;
    // Nothing is narrowed: 3.0 for an int method ends here, as does a missing argument for a
    // method that needs one.
    return std::nullopt;
}

std::string describe(const PersistentCall& call) { return call.component + "." + call.method; }

void run(const PersistentCall& call) {
    SceneObject* target = call.target.get();
    if (!target) {
        logWarning("UI event: the target of " + describe(call) + " is gone");
        return;
    }
    Component* component = findComponentNamed(*target, call.component);
    if (!component) {
        logWarning("UI event: " + target->path() + " has no " + call.component);
        return;
    }
    const MethodInfo* method = component->typeInfo().method(call.method);
    // An unknown method and an unsuitable argument both leave this empty and share one warning.
    const std::optional<MethodArg> arg = method ? argumentFor(*method, call.argument) : std::nullopt;
    if (!arg) {
        logWarning("UI event: " + describe(call) + " cannot be called with the given argument");
        return;
    }
    component->callMethod(call.method, *arg);
}

std::string readArgument(const nlohmann::json& j, MethodArg& out) {
    // The integer test must come before is_number(), which is true for integers too: 3 is read as
    // an int, 3.5 as a float.
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<int>();
    else if (j.is_number()) out = j.get<float>();
    else if (j.is_string()) out = j.get<std::string>();
    else return describeExpected("int, float, string or bool", j);
    return "";
}

std::string readString(const nlohmann::json& call, const char* key, std::string& out) {
    const auto it = call.find(key);
    // A missing key, a value that is not a string and an empty string all give the same message.
    if (it == call.end() || !it->is_string() || it->get<std::string>().empty())
        return std::string("needs a \"") + key + "\" name";
    out = it->get<std::string>();
    return "";
}

} // namespace

// Names and argument are checked at once, as the registry knows the types without any object.
// Whether the target really has the component can only be told when the reference is resolved.
std::string readPersistentCall(const nlohmann::json& j, PersistentCall& call, LoadContext& ctx) {
    if (!j.is_object()) return describeExpected("object", j);
    // An unknown key is an error, so a misspelt "argument" is reported rather than silently
    // ignored.
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "method" && key != "argument")
            return "unknown key \"" + key + "\"";
    std::string targetPath, err;
    if (!(err = readString(j, "component", call.component)).empty()) return err;
    if (!(err = readString(j, "method", call.method)).empty()) return err;
    if (j.contains("argument") && !(err = readArgument(j["argument"], call.argument)).empty())
        return "argument: " + err;

    const TypeInfo* type = TypeRegistry::instance().find(call.component);
    if (!type) return "unknown component type \"" + call.component + "\"";
    const MethodInfo* method = type->method(call.method);
    if (!method) return call.component + " has no operation \"" + call.method + "\"";
    const std::optional<MethodArg> arg = argumentFor(*method, call.argument);
    // The second test is needed because argumentFor accepts anything for a method without a
    // parameter; monostate means that no argument was written.
    if (!arg || (method->argType.empty() && !std::holds_alternative<std::monostate>(call.argument)))
        return describe(call) + (method->argType.empty() ? " takes no argument" : " takes an argument of type " + method->argType);
    // Stores the converted value: a 3 written for a float method is kept as 3.0f.
    call.argument = *arg;

    if (!j.contains("target")) return "needs a \"target\" object";
    if (!(err = readReferencePath(j["target"], targetPath)).empty()) return "target: " + err;
    if (targetPath.empty()) return "needs a \"target\" object";
    // The callback writes through this pointer after the function has returned, so the call must
    // stay at the same address until then.
    PersistentCall* slot = &call;
    ctx.deferReference(targetPath, [slot](SceneObject* target) -> std::string {
        // An error text returned here is the callback's way to report failure; "" means that the
        // target was bound.
        if (!findComponentNamed(*target, slot->component)) return "the target has no " + slot->component + " component";
        slot->target = target;
        return "";
    });
    return "";
}

void UiEvent::invoke() const {
    for (const PersistentCall& call : persistentCalls) run(call);
    listeners_.invoke();
}

// The first match in component order wins, and a base name finds a derived component: "Graphic"
// can return a Text.
Component* findComponentNamed(const SceneObject& object, std::string_view typeName) {
    for (const auto& c : object.components())
        if (isOrDerivesFrom(c->typeInfo(), typeName)) return c.get();
    return nullptr;
}

} // namespace pr::ui

namespace pr {

std::string FieldTraits<ui::UiEvent>::read(ui::UiEvent& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) return describeExpected("array of calls", j);
    // Calls are parked in place: deferred targets keep their address until the file resolves.
    out.persistentCalls.clear();
    // Sized once before the loop, since growing the vector during it would move calls whose
    // addresses are already captured.
    out.persistentCalls.resize(j.size());
    // Reading ends at the first bad call, and the message starts with its zero-based index, as in
    // "[2]: ...".
    for (size_t i = 0; i < j.size(); ++i)
        if (std::string err = ui::readPersistentCall(j[i], out.persistentCalls[i], ctx); !err.empty())
            return "[" + std::to_string(i) + "]: " + err;
    return "";
}

void FieldTraits<ui::UiEvent>::copy(ui::UiEvent& dst, const ui::UiEvent& src, const CloneMap& map) {
    dst.persistentCalls = src.persistentCalls;
    // The vector copy still points at the source's targets, so each one is passed through the
    // clone map.
    for (ui::PersistentCall& call : dst.persistentCalls) call.target = map.remap(call.target.get());
}

} // namespace pr
