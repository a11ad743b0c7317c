#pragma once
// Reflection of component classes. A class registers its fields and its
// button-callable operations once, by the names data files use:
//
//   PR_COMPONENT(LevelManager) {
//       t.field("NoOfBottle", &LevelManager::NoOfBottle);
//       t.method("TimerStart", &LevelManager::TimerStart);
//   }
//
// Data-file loading, template copying and invocation by name all go
// through this one description.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace pr {

class Component;
class SceneObject;

// Where field readers park what they cannot settle alone: references to
// objects that may appear later in the same file.
class LoadContext {
public:
    // Returns an error text, or an empty string when the target fits.
    using Resolver = std::function<std::string(SceneObject* target)>;
    virtual ~LoadContext() = default;
    virtual void deferReference(const std::string& path, Resolver resolve) = 0;
};

// Source-to-copy mapping while a template is copied, so references inside
// the copied hierarchy point at the copies.
class CloneMap {
public:
    void add(const void* from, void* to) { map_[from] = to; }
    template <class T>
    T* remap(T* p) const {
        auto it = map_.find(p);
        return it == map_.end() ? p : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

using MethodArg = std::variant<std::monostate, int, float, std::string, bool>;

// The pointer hooks a class overrides, one bit each, so the UI can route an
// event to the nearest object that handles it.
enum class PointerHook : unsigned { Down = 1, Up = 2, Click = 4, BeginDrag = 8, Drag = 16, EndDrag = 32 };

struct FieldInfo {
    std::string name;
    std::string typeName;
    // Reads a data-file value into the field; returns an error text or "".
    std::function<std::string(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
    // Numeric fields only (channels > 0): read or write all channels at once.
    int channels = 0;
    std::function<void(const Component&, float* out)> getFloats;
    std::function<void(Component&, const float* in)> setFloats;
};

struct MethodInfo {
    std::string name;
    std::string argType;  // "", "int", "float", "string" or "bool"
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;
    unsigned pointerHooks = 0;
    bool overrides(PointerHook hook) const { return (pointerHooks & static_cast<unsigned>(hook)) != 0; }

    // Own entries first, then the base class's.
    const FieldInfo* field(std::string_view fieldName) const;
    const MethodInfo* method(std::string_view methodName) const;
    template <class F>
    void forEachField(F&& f) const {
        for (const TypeInfo* t = this; t; t = t->base)
            for (const FieldInfo& fi : t->fields) f(fi);
    }
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    TypeInfo& infoFor(std::type_index type);
    void setName(TypeInfo& info, const std::string& name);
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

private:
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
};

template <class T>
const TypeInfo& typeOf();

} // namespace pr

#include "platform/core/FieldTraits.h"

namespace pr {

class Component;

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldTraits<F>::name();
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            return FieldTraits<F>::read(static_cast<T&>(c).*member, j, ctx);
        };
        f.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
            FieldTraits<F>::copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, map);
        };
        if constexpr (FloatChannels<F>::count > 0) {
            f.channels = FloatChannels<F>::count;
            f.getFloats = [member](const Component& c, float* out) {
                FloatChannels<F>::get(static_cast<const T&>(c).*member, out);
            };
            f.setFloats = [member](Component& c, const float* in) { FloatChannels<F>::set(static_cast<T&>(c).*member, in); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& method(std::string name, void (T::*fn)()) {
        return addMethod(std::move(name), "", [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& method(std::string name, void (T::*fn)(int)) {
        return addMethod(std::move(name), "int", [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        });
    }
    TypeBuilder& method(std::string name, void (T::*fn)(float)) {
        return addMethod(std::move(name), "float", [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
        });
    }
    TypeBuilder& method(std::string name, void (T::*fn)(bool)) {
        return addMethod(std::move(name), "bool", [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<bool>(a) && std::get<bool>(a));
        });
    }
    TypeBuilder& method(std::string name, void (T::*fn)(const std::string&)) {
        return addMethod(std::move(name), "string", [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string());
        });
    }

    // Fields and methods of a registered base class stay reachable.
    template <class Base>
    TypeBuilder& inherits() {
        info_.base = &typeOf<Base>();
        return *this;
    }

private:
    TypeInfo& info_;
    TypeBuilder& addMethod(std::string name, const char* arg, std::function<void(Component&, const MethodArg&)> fn) {
        info_.methods.push_back({std::move(name), arg, std::move(fn)});
        return *this;
    }
};

template <class T>
bool registerComponent(const char* name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = const_cast<TypeInfo&>(typeOf<T>());
    TypeRegistry::instance().setName(info, name);
    TypeBuilder<T> builder(info);
    describe(builder);
    return true;
}

} // namespace pr

#define PR_COMPONENT(Type)                                                                    \
    static void prDescribe_##Type(::pr::TypeBuilder<Type>& t);                                \
    [[maybe_unused]] static const bool prRegistered_##Type =                                  \
        ::pr::registerComponent<Type>(#Type, &prDescribe_##Type);                             \
    static void prDescribe_##Type([[maybe_unused]] ::pr::TypeBuilder<Type>& t)
