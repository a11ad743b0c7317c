/*
 * Scene loads and unloads are queued as requests and carried out in one pass when endOfFrame runs,
 * so game code never has a scene replaced in the middle of its frame. Callers get a shared
 * AsyncOperation at once and watch it, while the queue keeps its own reference and writes progress
 * and outcome into it. A load is built completely from its data file before a loaded scene is
 * touched, then its roots move into a new Scene and the Runtime activates them. The kept-alive
 * scene sits outside the loaded list, so only clear() tears it down.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/BuildList.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

#include <algorithm>

namespace pr {

// One queued request. The result of reading the file stays in `built` between passes, so an
// asynchronous load that waits for activation owns its finished but inactive objects here.
struct SceneManager::Pending {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::string name;
    int buildIndex = -1;
    LoadMode mode = LoadMode::Single;
    bool async = false;
    int framesSeen = 0;
    LoadResult built;
    Scene* unloadTarget = nullptr;
    std::shared_ptr<AsyncOperation> op = std::make_shared<AsyncOperation>();
};

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime),
      keepAlive_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      templates_(std::make_unique<TemplateLibrary>(runtime.contentDir())) {}

// Defined here because the unique_ptr members need Pending, Scene and TemplateLibrary to be
// complete types when they delete them; the header only declares these.
SceneManager::~SceneManager() = default;

void SceneManager::setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

// On failure the previous build list stays in place, since buildList_ is assigned only after the
// names were read.
bool SceneManager::loadBuildList() {
    std::vector<std::string> errors;
    auto names = readBuildList(std::filesystem::path(runtime_.contentDir()) / "scenes" / "build.json", errors);
    for (const std::string& e : errors) logError(e);
    if (!names) return false;
    buildList_ = std::move(*names);
    return true;
}

namespace {
// "Scene/Home" and "Home" name the same scene.
std::string_view sceneNameOf(std::string_view nameOrPath) {
    // Only the part after the last slash counts: in "Scene/Home" the slash is at 5, so the name
    // starts at 6 and is "Home".
    const size_t slash = nameOrPath.rfind('/');
    return slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(slash + 1);
}
} // namespace

// Gives the first match if a name is listed twice, and -1 for a name that is not listed.
int SceneManager::buildIndexOf(std::string_view nameOrPath) const {
    const std::string_view name = sceneNameOf(nameOrPath);
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::request(std::string_view nameOrPath, LoadMode mode, bool async) {
    auto p = std::make_unique<Pending>();
    p->name = std::string(sceneNameOf(nameOrPath));
    p->buildIndex = buildIndexOf(p->name);
    p->mode = mode;
    p->async = async;
    // A name outside the build list is refused at once: the operation comes back already failed
    // and done, and nothing is queued.
    if (p->buildIndex < 0) {
        logError("cannot load scene \"" + std::string(nameOrPath) + "\": it is not in the build list");
        p->op->failed = true;
        p->op->isDone = true;
        return p->op;
    }
    // The operation is copied out first because the next line moves `p` into the queue.
    auto op = p->op;
    pending_.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::load(std::string_view n, LoadMode m) { return request(n, m, false); }
std::shared_ptr<AsyncOperation> SceneManager::loadAsync(std::string_view n, LoadMode m) { return request(n, m, true); }

std::shared_ptr<AsyncOperation> SceneManager::load(int index, LoadMode m) {
    // An index out of range is turned into a name such as "#7", so that request() logs and fails
    // it the same way as an unknown name.
    if (index < 0 || index >= static_cast<int>(buildList_.size())) return request("#" + std::to_string(index), m, false);
    return request(buildList_[static_cast<size_t>(index)], m, false);
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(int index, LoadMode m) {
    if (index < 0 || index >= static_cast<int>(buildList_.size())) return request("#" + std::to_string(index), m, true);
    return request(buildList_[static_cast<size_t>(index)], m, true);
}

std::shared_ptr<AsyncOperation> SceneManager::unloadAsync(int position) {
    auto p = std::make_unique<Pending>();
    p->kind = Pending::Kind::Unload;
    p->async = true;
    // The position is resolved to a scene now, not at the end of the frame, so loads and unloads
    // that run earlier in the queue cannot shift the request onto another scene.
    p->unloadTarget = sceneAt(position);
    auto op = p->op;
    if (!p->unloadTarget) {
        logError("cannot unload scene at position " + std::to_string(position) + ": only " + std::to_string(sceneCount()) +
                 " loaded");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    pending_.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadAsync(std::string_view name) {
    for (int i = 0; i < sceneCount(); ++i)
        if (sceneAt(i)->name() == sceneNameOf(name)) return unloadAsync(i);
    // No scene of that name: position -1 leads into the error path above, which returns a failed
    // operation.
    return unloadAsync(-1);
}

Scene& SceneManager::createScene(std::string name) {
    loaded_.push_back(std::make_unique<Scene>(std::move(name), -1));
    // A scene made in code becomes active only when there is no active scene yet; it does not take
    // over from a loaded one.
    if (!active_) active_ = loaded_.back().get();
    return *loaded_.back();
}

Scene* SceneManager::sceneAt(int position) const {
    if (position < 0 || position >= sceneCount()) return nullptr;
    return loaded_[static_cast<size_t>(position)].get();
}

Scene* SceneManager::sceneByName(std::string_view name) const {
    for (const auto& s : loaded_)
        if (s->name() == sceneNameOf(name)) return s.get();
    return nullptr;
}

std::string SceneManager::activeSceneName() const { return active_ ? active_->name() : std::string(); }

void SceneManager::endOfFrame() {
    // In request order, so that "unload 1, then load additively" keeps positions.
    std::vector<std::unique_ptr<Pending>> work;
    // The queue is emptied before any work runs, because hooks called from advance() may push new
    // requests into pending_ and would otherwise change the vector being walked. A load that is
    // held back does not block those behind it: they still advance in this pass.
    work.swap(pending_);
    std::vector<std::unique_ptr<Pending>> stillPending;
    for (auto& p : work)
        if (!advance(*p)) stillPending.push_back(std::move(p));
    // Requests made by the hooks of this pass wait for the next frame.
    stillPending.insert(stillPending.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_ = std::move(stillPending);
}

bool SceneManager::advance(Pending& p) {
    if (p.kind == Pending::Kind::Unload) {
        unloadNow(p.unloadTarget);
        p.op->progress = 1;
        p.op->isDone = true;
        return true;
    }
    // The file is read on the first pass only. An error ends the request here, before activate()
    // can unload anything, so a failed single load leaves the current scenes running.
    if (p.framesSeen == 0) {
        SceneLoader loader(*templates_);
        p.built = loader.loadScene(p.name);
        if (!p.built.ok()) {
            for (const std::string& e : p.built.errors) logError(e);
            logError("scene \"" + p.name + "\" was not loaded");
            p.op->failed = true;
            p.op->isDone = true;
            return true;
        }
    }
    ++p.framesSeen;
    if (p.async) {
        // The first pass gives 0.45 and the second 0.9; from the third on min() holds it at 0.9
        // until activation is allowed. A synchronous load skips this block and is activated in the
        // pass that built it.
        p.op->progress = std::min(0.9f, 0.45f * static_cast<float>(p.framesSeen));
        if (p.framesSeen < 2 || !p.op->allowSceneActivation) return false;
    }
    activate(p);
    p.op->progress = 1;
    p.op->isDone = true;
    return true;
}

// Old scenes go first in single mode, then the new one is filled, listed and made active before
// any lifecycle call, so hooks that ask for the active scene already find it.
void SceneManager::activate(Pending& p) {
    if (p.mode == LoadMode::Single) {
        while (!loaded_.empty()) unloadNow(loaded_.back().get());
    }
    auto scene = std::make_unique<Scene>(p.name, p.buildIndex);
    Scene* raw = scene.get();
    for (auto& root : p.built.roots) scene->addRoot(std::move(root));
    p.built.roots.clear();
    loaded_.push_back(std::move(scene));
    if (p.mode == LoadMode::Single || !active_) active_ = raw;
    // Every created and enabled call of the scene runs here; starts come later.
    // A created call may move its object to the kept-alive scene, so the
    // roots are taken before any runs.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : raw->roots()) roots.emplace_back(root.get());
    // Each reference is tested again just before use, since the calls of an earlier root may have
    // destroyed or deactivated this one.
    for (const Ref<SceneObject>& root : roots)
        if (root && root->activeSelf()) runtime_.activateHierarchy(*root);
}

// The pointer is only compared until it is found in the list, so a request whose scene was already
// unloaded by an earlier one ends here without effect.
void SceneManager::unloadNow(Scene* scene) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == loaded_.end()) return;
    // Teardown runs while the scene is still listed. Counting by index and reading the size each
    // time keeps the loop valid if a hook adds roots.
    for (size_t i = 0; i < scene->roots().size(); ++i) runtime_.tearDown(*scene->roots()[i]);
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    // The list and active_ are corrected before the scene is destroyed, so neither points at it
    // while its objects are being deleted. The oldest remaining scene becomes active.
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    owned.reset();
}

void SceneManager::clear() {
    pending_.clear();
    while (!loaded_.empty()) unloadNow(loaded_.back().get());
    for (size_t i = 0; i < keepAlive_->roots().size(); ++i) runtime_.tearDown(*keepAlive_->roots()[i]);
    // keepAliveScene() dereferences this pointer, so an empty scene takes the place of the old one
    // instead of null.
    keepAlive_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

// ---------------------------------------------------------------- facade

namespace {
SceneManager* manager() { return Runtime::current() ? &Runtime::current()->scenes() : nullptr; }
// Without a current runtime the facade still hands out an operation, already failed and done, so
// callers can read it without a null check.
std::shared_ptr<AsyncOperation> failed() {
    auto op = std::make_shared<AsyncOperation>();
    op->failed = op->isDone = true;
    return op;
}
} // namespace

std::shared_ptr<AsyncOperation> Scenes::load(std::string_view n, LoadMode m) { return manager() ? manager()->load(n, m) : failed(); }
std::shared_ptr<AsyncOperation> Scenes::load(int i, LoadMode m) { return manager() ? manager()->load(i, m) : failed(); }
std::shared_ptr<AsyncOperation> Scenes::loadAsync(std::string_view n, LoadMode m) {
    return manager() ? manager()->loadAsync(n, m) : failed();
}
std::shared_ptr<AsyncOperation> Scenes::loadAsync(int i, LoadMode m) { return manager() ? manager()->loadAsync(i, m) : failed(); }
std::shared_ptr<AsyncOperation> Scenes::unloadAsync(int p) { return manager() ? manager()->unloadAsync(p) : failed(); }
int Scenes::count() { return manager() ? manager()->sceneCount() : 0; }
Scene* Scenes::at(int p) { return manager() ? manager()->sceneAt(p) : nullptr; }
std::string Scenes::activeName() { return manager() ? manager()->activeSceneName() : std::string(); }

} // namespace pr
