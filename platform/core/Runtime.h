#pragma once
// The frame loop and the owner of every loaded scene. One frame:
//   input (systems' beginFrame), physics steps due (fixed 0.02 s of scaled
//   time: fixedUpdate, then systems' fixedStep), starts, update, routines
//   and delayed calls, lateUpdate, animation (systems' animate), render,
//   then end of frame: removals, scene loads, systems' endOfFrame (the
//   preference store commits there).
#include "platform/core/Math.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace pr {

class Component;
class SceneObject;

// A service that takes part in the frame: physics, input, audio, rendering.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void animate(float /*dt*/) {}
    virtual void render() {}
    virtual void endOfFrame() {}
};

class Runtime {
public:
    // The content folder holds scenes/, templates/ and the other data.
    explicit Runtime(std::string contentDir = "");
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime game code talks to; the newest one unless another is made current.
    static Runtime* current();
    void makeCurrent();

    const std::string& contentDir() const { return contentDir_; }
    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }

    System& addSystem(std::unique_ptr<System> system);
    template <class S>
    S* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }

    // Runs one frame of `realDelta` seconds of real time.
    void frame(float realDelta);
    // Runs frames of a fixed step until `frames` have passed or a quit is requested.
    void run(int frames, float step);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- Objects ----
    // A new empty object at the top level of the active scene (or under parent).
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // A copy of an object (a live one or a template prototype) with its components.
    SceneObject* instantiate(SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* instantiate(SceneObject& original, const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr);
    // A copy of a template file by its path under templates/ ("bottle" or "templates/bottle.json").
    SceneObject* instantiate(std::string_view templatePath, SceneObject* parent = nullptr);
    // The object (or component) goes at the end of the frame, or after `delay` scaled seconds.
    void destroy(SceneObject* object, float delay = 0);
    void destroy(Component* component, float delay = 0);
    // Moves a top-level object into the kept-alive scene that survives single loads.
    void keepAlive(SceneObject* object);

    // ---- Finding (loaded scenes, kept-alive objects included) ----
    // An active object by name, or by path from the top level ("Canvas/Bar").
    SceneObject* find(std::string_view nameOrPath) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // Visits every object of every loaded scene, kept-alive ones first.
    template <class F>
    void forEachObject(F&& f, bool includeInactive) const;

    // ---- Lifecycle plumbing, used by SceneObject, Component and SceneManager ----
    bool isLive(const SceneObject& object) const;
    void activateHierarchy(SceneObject& root);
    void deactivateHierarchy(SceneObject& root);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void componentAdded(Component& c);
    // Destroys a hierarchy now: disable, destroyed hooks, lifetimes ended.
    void tearDown(SceneObject& root);

private:
    struct UpdateList {
        std::vector<Component*> items;
        bool dirty = false;
    };
    struct TimedDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double at;
    };

    std::string contentDir_;
    Clock clock_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<System>> systems_;
    UpdateList update_, lateUpdate_, fixedUpdate_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<TimedDestroy> timedDestroys_;
    bool quitRequested_ = false;
    Runtime* previous_ = nullptr;

    SceneObject* attach(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void flushStarts();
    void runList(UpdateList& list, void (Component::*hook)());
    void registerUpdates(Component& c);
    void unregisterUpdates(Component& c);
    void processTimedDestroys();
    void processDestroys();
    void eraseDestroyedComponent(Component& c);
    static void listAdd(UpdateList& list, Component* c);
    static void listRemove(UpdateList& list, Component* c);
};

// ---- Facade for game code: the current runtime ----
SceneObject* find(std::string_view nameOrPath);
SceneObject* findWithTag(std::string_view tag);
std::vector<SceneObject*> findAllWithTag(std::string_view tag);
SceneObject* instantiate(SceneObject& original, SceneObject* parent = nullptr);
SceneObject* instantiate(SceneObject& original, const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr);
SceneObject* instantiate(std::string_view templatePath, SceneObject* parent = nullptr);
void destroy(SceneObject* object, float delay = 0);
void destroy(Component* component, float delay = 0);
void keepAlive(SceneObject* object);
template <class T>
T* findObjectOfType(bool includeInactive = false) {
    return Runtime::current() ? Runtime::current()->findObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    return Runtime::current() ? Runtime::current()->findObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

} // namespace pr

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace pr {

template <class F>
void Runtime::forEachObject(F&& f, bool includeInactive) const {
    auto visitScene = [&](const Scene& s) {
        for (size_t i = 0; i < s.roots().size(); ++i) s.roots()[i]->forEachInHierarchy(f, includeInactive);
    };
    visitScene(scenes_->keepAliveScene());
    for (int i = 0; i < scenes_->sceneCount(); ++i) visitScene(*scenes_->sceneAt(i));
}

template <class T>
T* Runtime::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachObject(
        [&](SceneObject& o) {
            if (found) return;
            if (T* t = o.getComponent<T>()) found = t;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    forEachObject(
        [&](SceneObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

} // namespace pr
