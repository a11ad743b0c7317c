#pragma once
// A scrolling strip: dragging inside it moves its content along the allowed
// axes, never past the content's edges, and the content glides on after a
// flick (in real time, so it works in a paused game). Drawing and hits are
// clipped to the viewport: another widget's rectangle, or this one's.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace pr::ui {

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second

    // 0..1 on each axis: 0 shows the content's left / bottom edge, 1 its
    // right / top edge; 0 on an axis where the content fits.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    Rect viewportScreenRect() const;
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void onDisable() override;
    void lateUpdate() override;
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;

private:
    // Moves the content by screen pixels along the allowed axes, then back
    // inside; returns that correction (non-zero where an edge stopped it).
    Vec2 scrollBy(Vec2 screenDelta);
    void moveContent(Vec2 screenDelta);
    Vec2 overshoot() const;

    Vec2 velocity_{0.0f};
    bool dragging_ = false;
};

} // namespace pr::ui
