/*
 * Turns pointer events into a held flag, a tint and clicks, asking isInteractable() afresh each
 * time, so a canvas group that changes during a press counts at once.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace pr::ui {

PR_COMPONENT(Button) {
    t.field("interactable", &Button::interactable);
    t.field("normalColor", &Button::normalColor);
    t.field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor);
    t.field("onClick", &Button::onClick);
}

bool Button::isInteractable() const { return interactable && CanvasGroup::stateAt(object()).interactable; }

Color Button::currentTint() const {
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

// Without this, a button disabled while held could come back still tinted as pressed.
void Button::onDisable() { pressed_ = false; }

void Button::onPointerDown(const PointerEvent&) { pressed_ = isInteractable(); }

void Button::onPointerUp(const PointerEvent&) { pressed_ = false; }

void Button::onPointerClick(const PointerEvent&) {
    if (isInteractable() && isActiveAndEnabled()) onClick.invoke();
}

} // namespace pr::ui
