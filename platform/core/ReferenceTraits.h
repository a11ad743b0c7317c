#pragma once
// Fields that point at scene objects or components. In data files a
// reference is a child path from the top of the file ("Canvas/Bar"), an
// id ("#gun"), or null. A component reference names the object; the first
// component of the field's type on it is taken.
#include "platform/core/FieldTraits.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

#include <string>

namespace pr {

template <class T>
struct FieldTraits<Ref<T>> {
    static std::string name() {
        if constexpr (std::is_same_v<T, SceneObject>) return "object reference";
        else return "component reference";
    }
    static std::string read(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        std::string path;
        if (std::string err = readReferencePath(j, path); !err.empty() || path.empty()) return err;
        Ref<T>* slot = &out;
        ctx.deferReference(path, [slot](SceneObject* target) -> std::string {
            if constexpr (std::is_same_v<T, SceneObject>) {
                *slot = target;
            } else {
                T* c = target->getComponent<T>();
                if (!c) return "the object has no " + std::string(typeOf<T>().name.empty() ? "such" : typeOf<T>().name) + " component";
                *slot = c;
            }
            return "";
        });
        return "";
    }
    static void copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) { dst = map.remap(src.get()); }
};

} // namespace pr
