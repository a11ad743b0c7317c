/*
 * Drives the game frame by frame and owns its clock, routines, scenes and systems. A component
 * goes through awake, onEnable, start, its per-frame hooks, onDisable and onDestroy, and the flags
 * awoken_, live_ and started_ record how far it has come so that no step is repeated by mistake.
 * Destruction is queued during the frame and carried out near its end, after updates and
 * rendering. Hooks can call back into the runtime, so the loops that activate, update and destroy
 * go by index or through Refs.
 */
#include "platform/core/Runtime.h"

#include "platform/core/Cloning.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

#include <algorithm>

namespace pr {

namespace {
Runtime*& currentSlot() {
    static Runtime* rt = nullptr;
    return rt;
}
} // namespace

Runtime::Runtime(std::string contentDir)
    : contentDir_(std::move(contentDir)), routines_(clock_), scenes_(std::make_unique<SceneManager>(*this)) {
    // Remembering the earlier runtime lets a temporary one be created on top of it and hand
    // control back when it ends.
    previous_ = currentSlot();
    currentSlot() = this;
}

Runtime::~Runtime() {
    Runtime* before = currentSlot();
    currentSlot() = this;  // teardown hooks still see this runtime
    // Scenes go first, while routines_ and systems_ still exist for the hooks that run during
    // teardown.
    scenes_->clear();
    routines_.purge();
    systems_.clear();
    // If another runtime was current when this one died, that one stays current; previous_ is
    // restored only when this one was.
    currentSlot() = before == this ? previous_ : before;
}

Runtime* Runtime::current() { return currentSlot(); }
void Runtime::makeCurrent() { currentSlot() = this; }

System& Runtime::addSystem(std::unique_ptr<System> system) {
    systems_.push_back(std::move(system));
    return *systems_.back();
}

// ---------------------------------------------------------------- frame

void Runtime::frame(float realDelta) {
    // The clock moves first because everything later in the frame reads its time. The order below
    // is a contract with components: fixed steps, update, routines, lateUpdate, animation,
    // rendering, then destruction.
    clock_.beginFrame(realDelta);
    for (auto& s : systems_) s->beginFrame();

    while (clock_.takeFixedStep()) {
        // Repeated in each step so that a component enabled by the previous step is started before
        // its first fixedUpdate.
        flushStarts();
        clock_.setInFixedStep(true);
        runList(fixedUpdate_, &Component::fixedUpdate);
        for (auto& s : systems_) s->fixedStep(Clock::kFixedDelta);
        clock_.setInFixedStep(false);
    }

    flushStarts();
    runList(update_, &Component::update);
    routines_.resume();
    // Comes before processDestroys, so an object whose delay has run out is removed in this same
    // frame.
    processTimedDestroys();
    runList(lateUpdate_, &Component::lateUpdate);
    for (auto& s : systems_) s->animate(clock_.deltaTime());
    for (auto& s : systems_) s->render();

    routines_.purge();
    // Waiting until after rendering means an object destroyed in update stays allocated for the
    // rest of the frame's hooks.
    processDestroys();
    scenes_->endOfFrame();
    for (auto& s : systems_) s->endOfFrame();
}

void Runtime::run(int frames, float step) {
    for (int i = 0; i < frames && !quitRequested_; ++i) frame(step);
}

void Runtime::flushStarts() {
    // Starts may enable further components; those start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        // A component disabled before its start is dropped here and queued again by
        // enableComponent. The started_ test also covers one that was queued twice by being
        // switched off and on.
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

void Runtime::runList(UpdateList& list, void (Component::*hook)()) {
    // The count is fixed up front, so components added during the pass wait for the next one.
    // Removal only nulls a slot, which keeps the indexes valid.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (c && c->started_) (c->*hook)();
    }
    if (list.dirty) {
        std::erase(list.items, nullptr);
        list.dirty = false;
    }
}

void Runtime::listAdd(UpdateList& list, Component* c) { list.items.push_back(c); }

void Runtime::listRemove(UpdateList& list, Component* c) {
    auto it = std::find(list.items.begin(), list.items.end(), c);
    // Teardown unregisters components that disableComponent may have removed already, so a missing
    // entry is normal.
    if (it == list.items.end()) return;
    *it = nullptr;  // compacted after the list's next pass
    list.dirty = true;
}

void Runtime::registerUpdates(Component& c) {
    if (c.type_->hasUpdate) listAdd(update_, &c);
    if (c.type_->hasLateUpdate) listAdd(lateUpdate_, &c);
    if (c.type_->hasFixedUpdate) listAdd(fixedUpdate_, &c);
}

void Runtime::unregisterUpdates(Component& c) {
    if (c.type_->hasUpdate) listRemove(update_, &c);
    if (c.type_->hasLateUpdate) listRemove(lateUpdate_, &c);
    if (c.type_->hasFixedUpdate) listRemove(fixedUpdate_, &c);
}

// ---------------------------------------------------------------- lifecycle

bool Runtime::isLive(const SceneObject& object) const {
    // An object that belongs to no scene is not live, so instantiate runs no hooks on a copy
    // placed under it.
    const Scene* s = object.scene_;
    if (!s) return false;
    if (s == &scenes_->keepAliveScene()) return true;
    for (int i = 0; i < scenes_->sceneCount(); ++i)
        if (scenes_->sceneAt(i) == s) return true;
    return false;
}

void Runtime::enableComponent(Component& c) {
    if (c.live_ || c.destroyPending_) return;
    // Set together with the registration before onEnable, so that a hook which disables its own
    // component finds a complete state to undo.
    c.live_ = true;
    registerUpdates(c);
    if (!c.started_) pendingStart_.push_back(&c);
    c.onEnable();
}

void Runtime::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    unregisterUpdates(c);
    c.onDisable();
}

void Runtime::componentAdded(Component& c) {
    // Under an inactive owner awake is put off until activateHierarchy reaches the component.
    if (!c.owner_->activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    // Checked again because awake may have disabled the component or deactivated its owner.
    if (c.enabled_ && c.owner_->activeInHierarchy()) enableComponent(c);
}

namespace {
// Collected first: hooks may add, move or deactivate objects while we walk.
std::vector<Ref<Component>> activeComponentsOf(SceneObject& root) {
    std::vector<Ref<Component>> order;
    root.forEachInHierarchy(
        [&](SceneObject& o) {
            for (const auto& c : o.components()) order.emplace_back(c.get());
        },
        false);
    return order;
}
} // namespace

void Runtime::activateHierarchy(SceneObject& root) {
    for (Ref<Component>& ref : activeComponentsOf(root)) {
        Component* c = ref.get();
        // Hooks of components earlier in the list may have destroyed this one or switched its
        // object off, so each is tested at its turn.
        if (!c || c->destroyPending_ || !c->owner_->activeInHierarchy()) continue;
        if (!c->awoken_) {
            // Set before the call, so that a nested activation from inside awake does not run it a
            // second time.
            c->awoken_ = true;
            c->awake();
        }
        if (c->enabled_ && c->owner_->activeInHierarchy()) enableComponent(*c);
    }
}

void Runtime::deactivateHierarchy(SceneObject& root) {
    for (Ref<Component>& ref : activeComponentsOf(root)) {
        Component* c = ref.get();
        if (!c) continue;
        // Done for disabled components too, since routines are tied to the owner and not to its
        // enabled flag.
        routines_.stopAll(*c);
        disableComponent(*c);
    }
}

void Runtime::tearDown(SceneObject& root) {
    if (isLive(root) && root.activeInHierarchy()) deactivateHierarchy(root);
    std::vector<SceneObject*> all;
    root.forEachInHierarchy([&](SceneObject& o) { all.push_back(&o); });
    for (SceneObject* o : all) {
        for (auto& c : o->components_) {
            routines_.stopAll(*c);
            // Only components that were awoken get onDestroy; clearing the flag first keeps it
            // from running twice.
            if (c->awoken_) {
                c->awoken_ = false;
                c->onDestroy();
            }
        }
    }
    // A second pass, so that every onDestroy in the tree has run while Refs to its neighbours
    // still worked. From here on those Refs read as null, though the memory is freed later by
    // whoever holds the object.
    for (SceneObject* o : all) {
        for (auto& c : o->components_) {
            unregisterUpdates(*c);
            c->lifetime_.end();
        }
        o->lifetime_.end();
    }
}

// ---------------------------------------------------------------- objects

SceneObject* Runtime::attach(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject* raw = object.get();
    // Without a parent the object becomes a root of the active scene, or of the keep-alive scene
    // when no scene is active.
    if (parent) parent->adoptChild(std::move(object));
    else (scenes_->activeScene() ? *scenes_->activeScene() : scenes_->keepAliveScene()).addRoot(std::move(object));
    return raw;
}

SceneObject* Runtime::createObject(std::string name, SceneObject* parent) {
    return attach(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject* Runtime::instantiate(SceneObject& original, SceneObject* parent) {
    SceneObject* copy = attach(cloneHierarchy(original), parent);
    copy->name = original.name + "(Clone)";
    // Hooks run last, once the copy has its parent and name. Under an inactive parent the copy
    // stays asleep until that hierarchy is activated.
    if (isLive(*copy) && copy->activeInHierarchy()) activateHierarchy(*copy);
    return copy;
}

SceneObject* Runtime::instantiate(SceneObject& original, const Vec3& position, const Quat& rotation, SceneObject* parent) {
    // The pose is set before the copy wakes so that its created calls see it.
    SceneObject* copy = attach(cloneHierarchy(original), parent);
    copy->name = original.name + "(Clone)";
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    if (isLive(*copy) && copy->activeInHierarchy()) activateHierarchy(*copy);
    return copy;
}

SceneObject* Runtime::instantiate(std::string_view templatePath, SceneObject* parent) {
    std::vector<std::string> errors;
    SceneObject* proto = scenes_->templates().get(templatePath, errors);
    // Errors are logged even when a template was returned, so a partly faulty file still shows up
    // in the log.
    for (const std::string& e : errors) logError(e);
    if (!proto) return nullptr;
    SceneObject* copy = instantiate(*proto, parent);
    // The copy takes the template's plain name, but only after its awake and onEnable hooks have
    // run; those still see the name ending in "(Clone)".
    copy->name = proto->name;
    return copy;
}

void Runtime::destroy(SceneObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        // The delay runs on game time: destroy(o, 2) called at time 10 takes effect in the first
        // frame whose time reaches 12.
        timedDestroys_.push_back({object, nullptr, clock_.time() + delay});
        return;
    }
    if (object->destroyPending_) return;
    // Keeps a second destroy in the same frame from queueing the object again.
    object->destroyPending_ = true;
    pendingDestroyObjects_.emplace_back(object);
}

void Runtime::destroy(Component* component, float delay) {
    if (!component) return;
    if (delay > 0) {
        timedDestroys_.push_back({nullptr, component, clock_.time() + delay});
        return;
    }
    if (component->destroyPending_) return;
    // Besides blocking duplicates, this flag stops enableComponent from switching the component
    // back on before it is removed.
    component->destroyPending_ = true;
    pendingDestroyComponents_.emplace_back(component);
}

void Runtime::processTimedDestroys() {
    const double now = clock_.time();
    std::vector<TimedDestroy> due;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
        if (t.at > now + Clock::kDueSlack) return false;
        due.push_back(t);
        return true;
    });
    for (const TimedDestroy& t : due) {
        // Each entry sets one of the two Refs, and a target that died in the meantime reads as
        // null and is skipped.
        if (t.object) destroy(t.object.get());
        if (t.component) destroy(t.component.get());
    }
}

void Runtime::eraseDestroyedComponent(Component& c) {
    if (c.live_) disableComponent(c);
    routines_.stopAll(c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
    }
    unregisterUpdates(c);
    // The token must end before the erase below, so that Refs stop handing out the pointer before
    // the component goes away. Nothing may use c after that erase.
    c.lifetime_.end();
    auto& list = c.owner_->components_;
    std::erase_if(list, [&](const auto& p) { return p.get() == &c; });
}

void Runtime::processDestroys() {
    // Destroyed hooks may destroy more; keep going until nothing is pending.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        // Swapping the list out lets hooks queue more components without disturbing this loop; the
        // outer loop picks those up in its next round.
        components.swap(pendingDestroyComponents_);
        for (Ref<Component>& ref : components)
            if (Component* c = ref.get()) eraseDestroyedComponent(*c);

        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingDestroyObjects_);
        for (Ref<SceneObject>& ref : objects) {
            SceneObject* o = ref.get();
            if (!o) continue;  // went with a destroyed parent
            tearDown(*o);
            // Taking the object out of its parent or scene passes ownership here, and the reset
            // then frees it with its children.
            std::unique_ptr<SceneObject> owned = o->detachFromParent();
            owned.reset();
        }
    }
    // Also drops delayed calls whose owners have just been destroyed.
    routines_.purge();
}

void Runtime::keepAlive(SceneObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;  // the whole top-level object moves
    // Nothing to do when the object is already kept alive or sits in no scene that could release
    // it.
    if (object->scene_ == &scenes_->keepAliveScene() || !object->scene_) return;
    std::unique_ptr<SceneObject> owned = object->scene_->takeRoot(object);
    scenes_->keepAliveScene().addRoot(std::move(owned));
}

// ---------------------------------------------------------------- finding

SceneObject* Runtime::find(std::string_view nameOrPath) const {
    // A slash selects lookup by path; a plain name is compared with every object visited. Either
    // way inactive objects are not returned.
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto byPath = [&](const Scene& s) -> SceneObject* {
            SceneObject* o = s.find(nameOrPath);
            // An inactive match counts as none, so the search goes on in the next scene.
            return o && o->activeInHierarchy() ? o : nullptr;
        };
        if (SceneObject* o = byPath(scenes_->keepAliveScene())) return o;
        for (int i = 0; i < scenes_->sceneCount(); ++i)
            if (SceneObject* o = byPath(*scenes_->sceneAt(i))) return o;
        return nullptr;
    }
    SceneObject* found = nullptr;
    forEachObject(
        [&](SceneObject& o) {
            // The walk has no early exit, so the test on found is what keeps the first match.
            if (!found && o.name == nameOrPath) found = &o;
        },
        false);
    return found;
}

SceneObject* Runtime::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject(
        [&](SceneObject& o) {
            if (!found && o.tag == tag) found = &o;
        },
        false);
    return found;
}

std::vector<SceneObject*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject(
        [&](SceneObject& o) {
            if (o.tag == tag) out.push_back(&o);
        },
        false);
    return out;
}

// ---------------------------------------------------------------- facade

SceneObject* find(std::string_view n) { return Runtime::current() ? Runtime::current()->find(n) : nullptr; }
// These free functions act on the current runtime. With none, lookups and instantiate give null or
// an empty list, and destroy and keepAlive do nothing.
SceneObject* findWithTag(std::string_view t) { return Runtime::current() ? Runtime::current()->findWithTag(t) : nullptr; }
std::vector<SceneObject*> findAllWithTag(std::string_view t) {
    return Runtime::current() ? Runtime::current()->findAllWithTag(t) : std::vector<SceneObject*>{};
}
SceneObject* instantiate(SceneObject& o, SceneObject* parent) {
    return Runtime::current() ? Runtime::current()->instantiate(o, parent) : nullptr;
}
SceneObject* instantiate(SceneObject& o, const Vec3& p, const Quat& r, SceneObject* parent) {
    return Runtime::current() ? Runtime::current()->instantiate(o, p, r, parent) : nullptr;
}
SceneObject* instantiate(std::string_view path, SceneObject* parent) {
    return Runtime::current() ? Runtime::current()->instantiate(path, parent) : nullptr;
}
void destroy(SceneObject* o, float delay) {
    if (Runtime::current()) Runtime::current()->destroy(o, delay);
}
void destroy(Component* c, float delay) {
    if (Runtime::current()) Runtime::current()->destroy(c, delay);
}
void keepAlive(SceneObject* o) {
    if (Runtime::current()) Runtime::current()->keepAlive(o);
}

} // namespace pr
