#pragma once
// Scene loading by name, path ("Scene/Home" is "Home") or build index;
// single or additive; synchronous (applied at the end of the frame) or
// asynchronous (progress climbs over two frames to 0.9, holds there while
// activation is not allowed, then reaches 1 and done).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class Runtime;
class Scene;
class SceneObject;
class TemplateLibrary;

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;  // unknown scene or a data-file error; nothing changed
};

enum class LoadMode { Single, Additive };

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    // Names of the scenes that can be loaded; index = build index.
    void setBuildList(std::vector<std::string> names);
    // Reads scenes/build.json of the content folder; false (with a message) on error.
    bool loadBuildList();
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(std::string_view nameOrPath) const;

    std::shared_ptr<AsyncOperation> load(std::string_view nameOrPath, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncOperation> load(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncOperation> loadAsync(std::string_view nameOrPath, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncOperation> loadAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    // Unloads the loaded scene at a position (asynchronous: done at the end of the frame).
    std::shared_ptr<AsyncOperation> unloadAsync(int position);
    std::shared_ptr<AsyncOperation> unloadAsync(std::string_view name);

    // A new empty scene, loaded additively at once (for objects made in code).
    Scene& createScene(std::string name);

    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* sceneAt(int position) const;
    Scene* sceneByName(std::string_view name) const;
    Scene* activeScene() const { return active_; }
    std::string activeSceneName() const;
    Scene& keepAliveScene() const { return *keepAlive_; }
    TemplateLibrary& templates() const { return *templates_; }

    // Advances pending operations; the runtime calls it at the end of each frame.
    void endOfFrame();
    // Unloads everything, kept-alive objects too (runtime shutdown).
    void clear();

private:
    struct Pending;
    Runtime& runtime_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> keepAlive_;
    std::unique_ptr<TemplateLibrary> templates_;
    Scene* active_ = nullptr;
    std::vector<std::unique_ptr<Pending>> pending_;

    std::shared_ptr<AsyncOperation> request(std::string_view nameOrPath, LoadMode mode, bool async);
    bool advance(Pending& p);  // true when finished
    void activate(Pending& p);
    void unloadNow(Scene* scene);
};

// Facade for game code: the current runtime's scene manager.
struct Scenes {
    static std::shared_ptr<AsyncOperation> load(std::string_view nameOrPath, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<AsyncOperation> load(int buildIndex, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<AsyncOperation> loadAsync(std::string_view nameOrPath, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<AsyncOperation> loadAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<AsyncOperation> unloadAsync(int position);
    static int count();
    static Scene* at(int position);
    static std::string activeName();
};

} // namespace pr
