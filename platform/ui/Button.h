#pragma once
// A pressable widget. A click (press and release on it) raises onClick while
// the button and every canvas group above it are interactable. The graphics
// on the same object are tinted by the state: normal, pressed while held,
// disabled when not interactable.
#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace pr::ui {

class Button : public Component {
public:
    bool interactable = true;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    UiEvent onClick;

    // Own flag and every canvas group above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    Color currentTint() const;

    void onDisable() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;

private:
    bool pressed_ = false;
};

} // namespace pr::ui
