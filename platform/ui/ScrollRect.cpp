/*
 * Slides a content rectangle behind a viewport, by drag or by the glide that follows. Both go
 * through scrollBy, which moves the content, measures how far it went too far and moves it back.
 * onDrag builds up velocity_, and lateUpdate spends it once dragging_ is false; onDisable clears
 * both. Rectangles are compared in screen pixels, and moveContent alone converts a movement into
 * the units of anchoredPosition.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Time.h"
#include "platform/ui/PointerEvent.h"

#include <cmath>

namespace pr::ui {
namespace {

// Decay only multiplies the speed, so below this it is cut to exactly zero, the value lateUpdate
// tests to return early.
constexpr float kRestingSpeed = 1.0f;  // pixels per second

// With the view starting at 100, the content at -200 and 600 pixels hidden, the result is 300 /
// 600 = 0.5.
float normalized(float viewMin, float contentMin, float hidden) {
    return hidden > 0.0f ? clamp01((viewMin - contentMin) / hidden) : 0.0f;
}

} // namespace

PR_COMPONENT(ScrollRect) {
    t.field("content", &ScrollRect::content);
    t.field("viewport", &ScrollRect::viewport);
    t.field("horizontal", &ScrollRect::horizontal);
    t.field("vertical", &ScrollRect::vertical);
    t.field("inertia", &ScrollRect::inertia);
    t.field("decelerationRate", &ScrollRect::decelerationRate);
}

Rect ScrollRect::viewportScreenRect() const {
    if (const RectTransform* view = viewport.get()) return view->screenRect();
    return RectTransform::frameOf(object()).screenBounds();
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) return Vec2(0.0f);
    const Rect view = viewportScreenRect(), area = content->screenRect();
    return {normalized(view.x, area.x, area.width - view.width), normalized(view.y, area.y, area.height - view.height)};
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    if (!content) return;
    const Rect view = viewportScreenRect(), area = content->screenRect();
    const Vec2 hidden = glm::max(area.size() - view.size(), Vec2(0.0f));
    // The inverse of normalized(): a view at 100, position 0.5 and 600 hidden pixels put the
    // content at 100 - 300 = -200.
    const Vec2 wanted = view.min() - glm::clamp(position, Vec2(0.0f), Vec2(1.0f)) * hidden;
    moveContent(wanted - area.min());
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = Vec2(0.0f);
}

void ScrollRect::lateUpdate() {
    if (dragging_ || velocity_ == Vec2(0.0f)) return;
    const float dt = Time::unscaledDeltaTime();
    const Vec2 stopped = scrollBy(velocity_ * dt);
    // The power of dt makes the loss independent of the frame rate: at 0.135, a speed of 1000
    // falls to 135 after one second, however many frames that took.
    velocity_ *= std::pow(decelerationRate, dt);
    // Stopped by an edge, or slow enough to rest.
    if (stopped.x != 0.0f) velocity_.x = 0.0f;
    if (stopped.y != 0.0f) velocity_.y = 0.0f;
    if (glm::length(velocity_) < kRestingSpeed) velocity_ = Vec2(0.0f);
}

void ScrollRect::onBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = Vec2(0.0f);
}

void ScrollRect::onDrag(const PointerEvent& event) {
    // A disable in the middle of a drag clears dragging_, so the rest of that drag is ignored
    // until a new one begins.
    if (!dragging_) return;
    scrollBy(event.delta);
    const float dt = Time::unscaledDeltaTime();
    // Averaging with the old speed evens out jitter: from rest, 10 pixels in 0.02 s is 500 per
    // second and gives 250, the same again 375. A zero dt cannot be divided by, so the speed is
    // kept.
    if (dt > 0.0f) velocity_ = glm::mix(velocity_, event.delta / dt, 0.5f);
}

void ScrollRect::onEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = Vec2(0.0f);
}

Vec2 ScrollRect::scrollBy(Vec2 screenDelta) {
    if (!content) return Vec2(0.0f);
    const Vec2 allowed(horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f);
    moveContent(screenDelta * allowed);
    // Must follow the move, because overshoot() reads the content's new rectangle.
    const Vec2 correction = -overshoot() * allowed;
    moveContent(correction);
    return correction;
}

void ScrollRect::moveContent(Vec2 screenDelta) {
    RectTransform* area = content.get();
    if (!area || screenDelta == Vec2(0.0f)) return;
    // Screen pixels into the units of the content's parent.
    const SceneObject* parent = area->object().parent();
    const RectFrame outer = parent ? RectTransform::frameOf(*parent) : RectTransform::screenFrame();
    // The mat2 drops the translation, since this is a distance and not a point: under a parent
    // scaled by 2, 10 pixels become 5 units.
    area->anchoredPosition += Vec2(glm::inverse(glm::mat2(outer.toScreen)) * screenDelta);
}

// How far (screen pixels) the content has moved past where it may be: it
// covers the viewport, and a content smaller than the viewport sits at its
// left and top edges.
Vec2 ScrollRect::overshoot() const {
    // Reads content unchecked; scrollBy has made sure it is set.
    const Rect view = viewportScreenRect(), area = content->screenRect();
    auto axis = [](float viewMin, float viewSize, float areaMin, float areaSize, bool alignMax) {
        // Content 100 tall at the bottom of a view 400 tall gives 100 - 400 = -300, which scrollBy
        // turns into 300 upwards, to the top edge.
        if (areaSize <= viewSize) return alignMax ? (areaMin + areaSize) - (viewMin + viewSize) : areaMin - viewMin;
        if (areaMin > viewMin) return areaMin - viewMin;
        if (areaMin + areaSize < viewMin + viewSize) return (areaMin + areaSize) - (viewMin + viewSize);
        return 0.0f;
    };
    return {axis(view.x, view.width, area.x, area.width, false), axis(view.y, view.height, area.y, area.height, true)};
}

} // namespace pr::ui
