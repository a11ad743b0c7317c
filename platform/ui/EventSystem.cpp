/*
 * Turns the frame's touches into press, move and release steps on one record per finger. A press
 * raycasts and stores the object hit and its drag target, so later drags and the pointer up go to
 * where the press landed, wherever the finger is by then. Handlers are found by walking from the
 * hit object up through its parents, and hooks are called through send, which checks the target
 * and its components just before use. A release takes its record out of the map before any hook
 * runs.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetWalker.h"

#include <set>

namespace pr::ui {
namespace {

using Hook = void (Component::*)(const PointerEvent&);

// A disabled component does not count, so handlerFor passes over its object and goes on to the
// parent.
bool handles(const SceneObject& object, PointerHook hook) {
    for (const auto& c : object.components())
        if (c->typeInfo().overrides(hook) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object from `hit` upward with a component overriding the hook.
SceneObject* handlerFor(SceneObject* hit, PointerHook hook) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (handles(*o, hook)) return o;
    return nullptr;
}

void send(SceneObject* target, Hook hook, const PointerEvent& event) {
    if (!target || !target->activeInHierarchy()) return;
    // A hook may add components; those wait for the next event.
    std::vector<Ref<Component>> receivers;
    // The hooks run over this copy because one that changes the component list would disturb a
    // loop over the list itself. Each entry is tested again just before its call, so a component
    // disabled by an earlier hook is skipped.
    for (const auto& c : target->components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& c : receivers)
        if (c && c->isActiveAndEnabled()) (c.get()->*hook)(event);
}

bool takesPointer(const WidgetVisit& visit, Vec2 point) {
    if (!visit.group.receivesPointer() || !visit.clipContains(point)) return false;
    bool target = false;
    // One enabled raycast-target graphic is enough. An object without any is passed over, and
    // whatever was hit beneath it stays the result.
    for (const Graphic* g : visit.object.getComponents<Graphic>()) target = target || (g->raycastTarget && g->enabled());
    return target && visit.frame.containsScreenPoint(point);
}

PointerEvent eventOf(const Touch& touch, Vec2 pressPosition) {
    PointerEvent e;
    e.pointerId = touch.fingerId;
    e.position = touch.position;
    e.delta = touch.deltaPosition;
    e.pressPosition = pressPosition;
    e.clickCount = touch.tapCount;
    return e;
}

const Touch* touchWithId(int fingerId) {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::getTouch(i).fingerId == fingerId) return &Input::getTouch(i);
    return nullptr;
}

EventSystem* currentSystem() {
    Runtime* rt = Runtime::current();
    return rt ? rt->system<EventSystem>() : nullptr;
}

} // namespace

EventSystem& EventSystem::of(Runtime& runtime) {
    if (auto* existing = runtime.system<EventSystem>()) return *existing;
    return static_cast<EventSystem&>(runtime.addSystem(std::make_unique<EventSystem>()));
}

SceneObject* EventSystem::raycast(Vec2 point) const {
    const Runtime* rt = Runtime::current();
    const UiSystem* ui = rt ? rt->system<UiSystem>() : nullptr;
    if (!ui) return nullptr;
    // Everything drawn later lies on top, so the last widget hit wins.
    SceneObject* top = nullptr;
    for (Canvas* canvas : ui->canvasesInDrawOrder())
        WidgetWalker::walk(*canvas, [&](const WidgetVisit& visit) {
            if (takesPointer(visit, point)) top = &visit.object;
        });
    return top;
}

void EventSystem::beginFrame() {
    std::set<int> present;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::getTouch(i);
        present.insert(touch.fingerId);
        auto it = pointers_.find(touch.fingerId);
        // A finger with no record that is not just touching down is ignored until its next Began,
        // as there is no press to relate its movement to.
        if (touch.phase == TouchPhase::Began || it == pointers_.end()) {
            if (touch.phase == TouchPhase::Began) press(touch.fingerId, eventOf(touch, touch.position));
            continue;
        }
        const PointerEvent event = eventOf(touch, it->second.pressPosition);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // Copied because erase destroys the record and release still needs it. Movement in the
            // lifting frame brings no onDrag; a running drag gets the last position through
            // onEndDrag.
            const Pointer pointer = it->second;
            pointers_.erase(it);
            release(pointer, event, touch.phase == TouchPhase::Canceled);
        } else {
            // Passed by reference so that the dragging and clickable flags set by move last into
            // the next frames.
            move(it->second, event);
        }
    }
    // Fingers that vanished without lifting (focus lost) end without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        const Pointer pointer = it->second;
        PointerEvent event;
        event.pointerId = it->first;
        // There is no touch left to read, so the press position stands in for the current one and
        // the delta stays zero.
        event.position = event.pressPosition = pointer.pressPosition;
        it = pointers_.erase(it);
        release(pointer, event, true);
    }
}

void EventSystem::press(int fingerId, const PointerEvent& event) {
    Pointer pointer;
    pointer.pressPosition = event.position;
    SceneObject* hit = raycast(event.position);
    pointer.hit = hit;
    pointer.dragTarget = handlerFor(hit, PointerHook::Drag);
    pointers_[fingerId] = pointer;
    SceneObject* pressed = handlerFor(hit, PointerHook::Down);
    // Set before the down hook runs, so a setSelected call made inside that hook stands. Without a
    // down handler the hit object itself is selected, and a press on nothing clears the selection.
    selected_ = pressed ? pressed : hit;
    send(pressed, &Component::onPointerDown, event);
}

void EventSystem::move(Pointer& pointer, const PointerEvent& event) {
    SceneObject* target = pointer.dragTarget.get();
    // With no drag target the press stays clickable, however far the finger wanders before it
    // lifts.
    if (!target) return;
    if (!pointer.dragging) {
        // Measured straight from the press, not along the path: with a threshold of 10, an offset
        // of (6, 7) is about 9.2 and still a tap, while (6, 8) is exactly 10 and starts the drag.
        if (glm::length(event.position - pointer.pressPosition) < dragThreshold) return;
        pointer.dragging = true;
        // Stays false for the rest of this press, even if the finger returns to where it began.
        pointer.clickable = false;
        send(target, &Component::onBeginDrag, event);
    }
    // The first onDrag follows onBeginDrag in the same frame. Its delta covers that frame only;
    // the distance used up by the threshold shows in position minus pressPosition.
    if (event.delta != Vec2(0.0f)) send(target, &Component::onDrag, event);
}

void EventSystem::release(const Pointer& pointer, const PointerEvent& event, bool canceled) {
    if (pointer.dragging) send(pointer.dragTarget.get(), &Component::onEndDrag, event);
    SceneObject* hit = pointer.hit.get();
    send(handlerFor(hit, PointerHook::Up), &Component::onPointerUp, event);
    // Tested after the end-drag and up hooks, so a canceled or dragged press still ends for
    // widgets that saw it begin.
    if (canceled || !pointer.clickable) return;
    SceneObject* clicked = handlerFor(hit, PointerHook::Click);
    // Compares click handlers, not the objects hit, so pressing a button's label and lifting over
    // its background is still a click.
    if (clicked && handlerFor(raycast(event.position), PointerHook::Click) == clicked)
        send(clicked, &Component::onPointerClick, event);
}

bool EventSystem::isPointerOverUI() {
    const EventSystem* system = currentSystem();
    if (!system) return false;
    const Touch* finger = touchWithId(0);
    return system->raycast(finger ? finger->position : Input::mousePosition()) != nullptr;
}

bool EventSystem::isPointerOverUI(int fingerId) {
    const EventSystem* system = currentSystem();
    const Touch* finger = touchWithId(fingerId);
    return system && finger && system->raycast(finger->position) != nullptr;
}

SceneObject* EventSystem::currentSelected() {
    const EventSystem* system = currentSystem();
    return system ? system->selected() : nullptr;
}

ScriptPlayer::TargetResolver EventSystem::scriptTargetResolver() {
    // Captures nothing and looks up the runtime and the widget on each call, so the resolver can
    // be made before either exists. A widget that is missing, inactive or without a rectangle
    // gives no point.
    return [](std::string_view path) -> std::optional<glm::vec2> {
        Runtime* rt = Runtime::current();
        SceneObject* widget = rt ? rt->find(path) : nullptr;
        if (!widget || !widget->activeInHierarchy()) return std::nullopt;
        if (!widget->getComponent<RectTransform>() && !widget->getComponent<Canvas>()) return std::nullopt;
        return RectTransform::frameOf(*widget).screenCentre();
    };
}

} // namespace pr::ui
