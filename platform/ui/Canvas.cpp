/*
 * Maps reference units to screen pixels and keeps the canvas registered with UiSystem while it is
 * enabled. Both scaleFactor() and frame() read the screen size on each call, so a resized window
 * needs no notification.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace pr::ui {

PR_COMPONENT(Canvas) {
    t.field("sortingOrder", &Canvas::sortingOrder);
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("screenMatchMode", &Canvas::screenMatchMode);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
    const Vec2 screen = screenSize();
    // A scale of 1 for an empty size avoids dividing by zero here, taking the logarithm of zero
    // below, and dividing by a zero scale in frame().
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    const float widthRatio = screen.x / referenceResolution.x;
    const float heightRatio = screen.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(widthRatio, heightRatio);
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at a match of 0.5
    // give 1, where a plain average would give 1.25.
    return std::exp2(lerp(std::log2(widthRatio), std::log2(heightRatio), clamp01(matchWidthOrHeight)));
}

RectFrame Canvas::frame() const {
    const Vec2 screen = screenSize();
    const float scale = scaleFactor();
    const Vec2 size = screen / scale;
    RectFrame out;
    out.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // The matrix is column by column, so the last three values are the move to the screen's
    // centre. A 2400x1080 screen under the defaults has scale 1, and the origin lands on (1200,
    // 540).
    out.toScreen = glm::mat3(scale, 0.0f, 0.0f, 0.0f, scale, 0.0f, screen.x * 0.5f, screen.y * 0.5f, 1.0f);
    return out;
}

bool Canvas::isRoot() const {
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::screenSize() { return Vec2(Input::state().screenSize()); }

void Canvas::onEnable() {
    Runtime& rt = *Runtime::current();
    UiSystem::of(rt).addCanvas(*this);
    EventSystem::of(rt);
}

void Canvas::onDisable() {
    // Looks the system up without creating it, so disabling a canvas when there is no UiSystem
    // does nothing.
    if (auto* ui = Runtime::current()->system<UiSystem>()) ui->removeCanvas(*this);
}

} // namespace pr::ui
