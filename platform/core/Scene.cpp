/*
 * Keeps a scene's ordered list of owned top-level objects and looks objects up by path. addRoot
 * takes ownership and marks the hierarchy with this scene; takeRoot hands ownership back to the
 * caller.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace pr {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

SceneObject* findByPath(const std::vector<std::unique_ptr<SceneObject>>& level, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Siblings may share a name, so a failed search below one goes on to the next: with two
    // "Canvas" objects, "Canvas/Bar" is found even when just the second holds "Bar".
    for (const auto& o : level) {
        if (o->name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        if (SceneObject* found = findByPath(o->children(), path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* Scene::find(std::string_view path) const { return findByPath(roots_, path); }

void Scene::addRoot(std::unique_ptr<SceneObject> object, int index) {
    object->setSceneRecursive(this);
    // An index equal to the size still inserts, at the end; -1 or anything larger appends.
    if (index < 0 || index > static_cast<int>(roots_.size())) roots_.push_back(std::move(object));
    else roots_.insert(roots_.begin() + index, std::move(object));
}

std::unique_ptr<SceneObject> Scene::takeRoot(SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

int Scene::rootIndex(const SceneObject* object) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == object) return static_cast<int>(i);
    return -1;
}

} // namespace pr
