#pragma once
// A property (see PropertyPath) attached to one live object or component,
// read and written as floats. It goes dead, and ignores writes, when its
// target is destroyed.
#include "platform/anim/PropertyPath.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace pr {

class Component;
class SceneObject;

class BoundProperty {
public:
    static constexpr int kMaxChannels = 4;

    BoundProperty() = default;
    // The object at `childPath` below `root` ("" for root itself). Returns an error text or "".
    static std::string bind(SceneObject& root, std::string_view childPath, const PropertyPath& path, BoundProperty& out);
    // A Field path on this very component (one of several of its type, say).
    static BoundProperty onComponent(Component& component, const PropertyPath& path);
    // The first component of `object` whose type is `type` or derives from it.
    static Component* findComponent(const SceneObject& object, const TypeInfo& type);

    bool alive() const;
    int channels() const { return path_.channelCount; }
    const std::string& describe() const { return path_.text; }
    void get(float* out) const;
    void set(const float* in);

private:
    PropertyPath path_;
    Ref<SceneObject> object_;
    Ref<Component> component_;

    int fullChannels() const;
    void getAll(float* out) const;
    void setAll(const float* in);
};

} // namespace pr
