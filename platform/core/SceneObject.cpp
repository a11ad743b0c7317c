/*
 * Keeps a tree of scene objects in which each parent owns its children, a scene owns its top
 * level, and the pointers back to parent and scene are plain. Every move takes the owning pointer
 * out of its old place and hands it to the new one. Changes to the active flag, the parent or the
 * components are passed on to the Runtime only for objects it reports as live, so detached trees
 * change without lifecycle calls.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace pr {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}

SceneObject::~SceneObject() {
    // Children go first so that nothing outlives the parent it points at.
    children_.clear();
    // Members are destroyed in reverse order of declaration, which would drop the components
    // before the children; clearing both by hand reverses that.
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

// Deactivation runs while the flag is still set and activation after it is set, so in both cases
// the hierarchy counts as active when the runtime is called. Under an inactive parent only the
// flag changes.
void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    Runtime* rt = Runtime::current();
    const bool live = rt && rt->isLive(*this);
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    if (!active && live && parentActive) rt->deactivateHierarchy(*this);
    active_ = active;
    if (active && live && parentActive) rt->activateHierarchy(*this);
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// A top-level object asks its scene for the index; one with neither parent nor scene reports 0.
int SceneObject::siblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    return scene_ ? scene_->rootIndex(this) : 0;
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_) {
        if (!scene_) return;
        Scene* s = scene_;
        s->addRoot(s->takeRoot(this), std::clamp(index, 0, static_cast<int>(s->roots().size())));
        return;
    }
    // The parent is remembered because detaching clears parent_. The clamp then counts the
    // siblings without this object: with A, B, C, moving A to 5 clamps to 2 and gives B, C, A.
    SceneObject* p = parent_;
    std::unique_ptr<SceneObject> self = detachFromParent();
    p->adoptChild(std::move(self), std::clamp(index, 0, p->childCount()));
}

// The caller receives ownership, and dropping the result destroys the object. Null means that
// nothing owns it through a parent or a scene.
std::unique_ptr<SceneObject> SceneObject::detachFromParent() {
    if (!parent_) return scene_ ? scene_->takeRoot(this) : nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void SceneObject::adoptChild(std::unique_ptr<SceneObject> child, int index) {
    child->parent_ = this;
    child->setSceneRecursive(scene_);
    // The default index of -1, like one past the end, appends.
    if (index < 0 || index > childCount()) children_.push_back(std::move(child));
    else children_.insert(children_.begin() + index, std::move(child));
}

// Each object stores its own scene pointer, so a move has to update the whole subtree.
void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before the move, as afterwards it would be worked out from the
    // new parent.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    Runtime* rt = Runtime::current();
    const bool wasActive = activeInHierarchy() && rt && rt->isLive(*this);
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    std::unique_ptr<SceneObject> self = detachFromParent();
    if (!self) return;  // a detached top-level object has no owner to take it from
    if (newParent) newParent->adoptChild(std::move(self));
    else if (targetScene) targetScene->addRoot(std::move(self));
    else return;  // cannot happen: a parented object always has an owner

    // Only a change of state calls the runtime: a move between two active parents runs no
    // lifecycle calls.
    const bool nowActive = activeInHierarchy() && rt && rt->isLive(*this);
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3(1);
        // A world scale of 2 under a parent scaled by 4 becomes a local 0.5; the lower bound
        // avoids division by zero when the parent's scale is 0.
        transform_.setLocalScale(worldScale / glm::max(parentScale, Vec3(1e-6f)));
    }
    if (wasActive && !nowActive) {
        rt->deactivateHierarchy(*this);
    } else if (!wasActive && nowActive) {
        rt->activateHierarchy(*this);
    }
}

SceneObject* SceneObject::appendChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    adoptChild(std::move(child));
    return raw;
}

SceneObject* SceneObject::find(std::string_view path) const { return findByPath(children_, path); }

std::string SceneObject::path() const {
    std::string p = name;
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    std::unique_ptr<Component> c = type.create();
    // Owner and type are set, and the component is stored, before the runtime hears of it. The
    // type is kept by address, so the TypeInfo must outlive the component.
    c->owner_ = this;
    c->type_ = &type;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (Runtime* rt = Runtime::current(); rt && rt->isLive(*this)) rt->componentAdded(*raw);
    return raw;
}

} // namespace pr
