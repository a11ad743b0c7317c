/*
 * At the start of a frame, each binding whose key has just gone down goes to press(), which tries
 * its names and invokes onClick on the first visible match. Visibility is not cached:
 * seenButtons() walks the canvases in draw order and raycasts at each candidate's centre. Without
 * a UiSystem and an EventSystem the list is empty and keys press nothing.
 */
#include "platform/ui/ButtonShortcuts.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetWalker.h"

namespace pr::ui {
namespace {

// An object counts as within itself, and null is within nothing.
bool within(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

} // namespace

ButtonShortcuts& ButtonShortcuts::of(Runtime& runtime) {
    if (auto* existing = runtime.system<ButtonShortcuts>()) return *existing;
    return static_cast<ButtonShortcuts&>(runtime.addSystem(std::make_unique<ButtonShortcuts>()));
}

void ButtonShortcuts::bind(Key key, std::vector<std::string> buttonNames) {
    bindings_.push_back({key, std::move(buttonNames)});
}

std::vector<ButtonShortcuts::SeenButton> ButtonShortcuts::seenButtons() {
    std::vector<SeenButton> out;
    Runtime* rt = Runtime::current();
    const UiSystem* ui = rt ? rt->system<UiSystem>() : nullptr;
    const EventSystem* events = rt ? rt->system<EventSystem>() : nullptr;
    if (!ui || !events) return out;
    for (Canvas* canvas : ui->canvasesInDrawOrder())
        WidgetWalker::walk(*canvas, [&](const WidgetVisit& visit) {
            Button* button = visit.object.getComponent<Button>();
            if (!button || !visit.group.receivesPointer() || !button->isActiveAndEnabled() || !button->isInteractable())
                return;
            // Seen: a tap on its centre would land on it.
            const Rect bounds = visit.frame.screenBounds();
            // The ray may hit a child such as the caption, hence the walk up the parents. Only the
            // centre is tested, so a button with just an edge covered still counts as seen.
            if (within(events->raycast(bounds.centre()), visit.object)) out.push_back({button, bounds});
        });
    return out;
}

Button* ButtonShortcuts::visibleButton(const std::string& name) {
    Button* top = nullptr;
    // Later entries lie on top, so the last match replaces earlier ones.
    for (const SeenButton& seen : seenButtons())
        if (seen.button->object().name == name) top = seen.button;
    return top;
}

bool ButtonShortcuts::press(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (Button* button = visibleButton(name)) {
            button->onClick.invoke();
            return true;
        }
    return false;
}

void ButtonShortcuts::beginFrame() {
    // Each press searches again, so a second key in the same frame meets the scene as the first
    // one's handler left it.
    for (const Binding& b : bindings_)
        if (Input::getKeyDown(b.key)) press(b.names);
}

} // namespace pr::ui
