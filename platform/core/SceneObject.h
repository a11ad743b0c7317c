#pragma once
// A node of a scene: name, one tag, a layer, an active flag, ordered
// children, a transform and components. Objects that belong to a loaded
// scene take part in the component lifecycle; detached ones (templates
// kept as prototypes) are inert data.
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class Component;
class Scene;

class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool compareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Re-parents under `parent` (nullptr: top level of the object's scene),
    // keeping the world pose unless asked otherwise.
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    // Adds a child built off-scene (loaders, copies); its lifecycle runs
    // when the hierarchy is attached to a loaded scene.
    SceneObject* appendChild(std::unique_ptr<SceneObject> child);
    // Child path such as "Canvas/Bar"; includes inactive children.
    SceneObject* find(std::string_view path) const;
    // The child path from the scene's top level, for messages.
    std::string path() const;

    Scene* scene() const { return scene_; }
    bool destroyPending() const { return destroyPending_; }

    // Components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* addComponent(const TypeInfo& type);
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(typeOf<T>()));
    }
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Self included; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Pre-order walk over this object and its descendants.
    template <class F>
    void forEachInHierarchy(F&& f, bool includeInactive = true);

private:
    friend class Runtime;
    friend class Scene;

    Lifetime lifetime_;
    Transform transform_{*this};
    bool active_ = true;
    bool destroyPending_ = false;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    std::unique_ptr<SceneObject> detachFromParent();
    void adoptChild(std::unique_ptr<SceneObject> child, int index = -1);
    void setSceneRecursive(Scene* scene);
};

} // namespace pr

#include "platform/core/Component.h"

namespace pr {

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F>
void SceneObject::forEachInHierarchy(F&& f, bool includeInactive) {
    if (!includeInactive && !active_) return;
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->forEachInHierarchy(f, includeInactive);
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if (includeInactive || ch->active_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<SceneObject*>(this)->forEachInHierarchy(
        [&](SceneObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace pr
