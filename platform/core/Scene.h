#pragma once
// A loaded scene: its name, its build index and its top-level objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // A child path from the top level ("Canvas/Bar"); inactive objects too.
    SceneObject* find(std::string_view path) const;
    void addRoot(std::unique_ptr<SceneObject> object, int index = -1);
    std::unique_ptr<SceneObject> takeRoot(SceneObject* object);
    int rootIndex(const SceneObject* object) const;

private:
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// Finds a child by a '/'-separated path below a list of siblings.
SceneObject* findByPath(const std::vector<std::unique_ptr<SceneObject>>& level, std::string_view path);

} // namespace pr
