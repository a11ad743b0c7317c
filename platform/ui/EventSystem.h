#pragma once
// Routes pointers to widgets at the start of every frame. For each finger
// (the mouse is finger 0) it finds the topmost widget under it with a
// raycast-target graphic, inside interactable, raycast-blocking canvas
// groups, and sends it:
//   pointer down / up        when the finger touches / lifts,
//   click                    when it lifts over the widget it pressed,
//   begin drag / drag / end  once it has moved dragThreshold pixels; a drag
//                            cancels the click.
// An event goes to every component of the nearest object, from the hit
// widget upward, that has a component overriding that hook (for drags, the
// drag hook), so a label on a button clicks the button and a button in a
// scroll strip drags the strip.
// The input state must have taken its frame before the runtime's frame.
#include "platform/core/Runtime.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/ui/PointerEvent.h"

#include <map>

namespace pr::ui {

class EventSystem : public System {
public:
    float dragThreshold = 10.0f;  // pixels

    // The runtime's event system, added on first use.
    static EventSystem& of(Runtime& runtime);

    // ---- Facade over the current runtime's event system ----
    // Finger 0 while it is down, the mouse otherwise.
    static bool isPointerOverUI();
    static bool isPointerOverUI(int fingerId);
    // The widget pressed last; nothing after a press outside the UI.
    static SceneObject* currentSelected();
    // For input scripts: "@Canvas/Panel/OK" taps the centre of that widget.
    static ScriptPlayer::TargetResolver scriptTargetResolver();

    // The topmost widget that takes the pointer at a screen point.
    SceneObject* raycast(Vec2 screenPoint) const;
    SceneObject* selected() const { return selected_.get(); }
    void setSelected(SceneObject* object) { selected_ = object; }

    void beginFrame() override;

private:
    struct Pointer {
        Ref<SceneObject> hit;  // what the press landed on
        Ref<SceneObject> dragTarget;
        Vec2 pressPosition{0.0f};
        bool dragging = false;
        bool clickable = true;
    };

    void press(int fingerId, const PointerEvent& event);
    void move(Pointer& pointer, const PointerEvent& event);
    void release(const Pointer& pointer, const PointerEvent& event, bool canceled);

    std::map<int, Pointer> pointers_;
    Ref<SceneObject> selected_;
};

} // namespace pr::ui
