/*
 * Stores one description per component class, created on first request by C++ type and later also
 * reachable by its registered name. Field and method lookups climb from a class to its bases.
 */
#include "platform/core/TypeInfo.h"

#include "platform/core/Component.h"

namespace pr {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    // Starts at the most derived class, so its entry hides a base entry of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on first call, so registrations that run during static initialization find it ready
    // whatever their order.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::infoFor(std::type_index type) {
    auto& slot = byType_[type];
    if (!slot) {
        // Held by pointer, so references and base links to it stay valid when the map grows.
        slot = std::make_unique<TypeInfo>();
        slot->type = type;
        slot->name = type.name();  // replaced by the registered name
    }
    return *slot;
}

void TypeRegistry::setName(TypeInfo& info, const std::string& name) {
    info.name = name;
    // A name registered twice leads to the later type.
    byName_[name] = &info;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_) out.push_back(info);
    return out;
}

} // namespace pr
