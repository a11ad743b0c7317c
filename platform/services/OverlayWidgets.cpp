/*
 * Builds overlay panels from scene objects under a single canvas, which root() finds by name or
 * creates. A panel starts with screen(), is filled through box() and fill(), which set the layout,
 * and gets its visible parts from image(), text() and button(). The functions that take a parent
 * create objects through the current runtime and need one to exist, while root(), find(), screen()
 * and close() cope without it.
 */
#include "platform/services/OverlayWidgets.h"

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pr {

namespace {
constexpr const char* kRootName = "PublishingOverlay";

ui::RectTransform& layout(SceneObject& object) {
    auto* rect = object.getComponent<ui::RectTransform>();
    return rect ? *rect : *object.addComponent<ui::RectTransform>();
}
} // namespace

SceneObject* OverlayWidgets::root() {
    Runtime* rt = Runtime::current();
    if (!rt) return nullptr;
    // The Canvas check keeps another object that happens to bear this name from being used as the
    // overlay root.
    if (SceneObject* existing = rt->find(kRootName); existing && existing->getComponent<ui::Canvas>()) return existing;
    SceneObject* canvasObject = rt->createObject(kRootName);
    canvasObject->addComponent<ui::Canvas>()->sortingOrder = kSortingOrder;
    rt->keepAlive(canvasObject);
    return canvasObject;
}

SceneObject* OverlayWidgets::find(const std::string& name) {
    // Going through root() means that even a lookup creates the canvas when there is none yet.
    SceneObject* r = root();
    if (!r) return nullptr;
    for (const auto& child : r->children())
        if (child->name == name && !child->destroyPending()) return child.get();
    return nullptr;
}

SceneObject* OverlayWidgets::screen(const std::string& name, Color backdrop) {
    SceneObject* r = root();
    if (!r) return nullptr;
    SceneObject* panel = fill(*r, name);
    image(*panel, "", backdrop);
    return panel;
}

SceneObject* OverlayWidgets::box(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    SceneObject* o = Runtime::current()->createObject(name, &parent);
    ui::RectTransform& rect = layout(*o);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

SceneObject* OverlayWidgets::fill(SceneObject& parent, const std::string& name, float inset) {
    SceneObject* o = Runtime::current()->createObject(name, &parent);
    ui::RectTransform& rect = layout(*o);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // The anchors span the parent, so the size is relative to it: an inset of 10 gives -20 on each
    // axis, 10 for each side.
    rect.sizeDelta = {-2 * inset, -2 * inset};
    return o;
}

ui::Image& OverlayWidgets::image(SceneObject& object, const std::string& sprite, Color color, float cornerRadius) {
    layout(object);
    auto* img = object.addComponent<ui::Image>();
    img->sprite = sprite;
    img->color = color;
    img->cornerRadius = cornerRadius;
    return *img;
}

ui::Text& OverlayWidgets::text(SceneObject& object, const std::string& content, int fontSize, Color color) {
    layout(object);
    auto* t = object.addComponent<ui::Text>();
    t->text = content;
    t->fontSize = fontSize;
    t->color = color;
    // Labels let taps through to the graphic behind them, such as the button that carries the
    // caption.
    t->raycastTarget = false;
    return *t;
}

SceneObject* OverlayWidgets::button(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size,
                                    const std::string& label, Color color, std::function<void()> onClick) {
    SceneObject* b = box(parent, name, position, size);
    // Half the height as corner radius gives round ends; a 110 by 110 button gets 55 and becomes a
    // circle.
    image(*b, "rounded", color, size.y * 0.5f);
    b->addComponent<ui::Button>()->onClick.addListener(std::move(onClick));
    SceneObject* caption = fill(*b, "Label");
    if (label.rfind("icon:", 0) == 0) {
        image(*caption, label, Color(1, 1, 1)).raycastTarget = false;
        // Shrinks the icon to 60% of the button: at 110 by 110 the delta is -44, which leaves 66
        // by 66.
        layout(*caption).sizeDelta = {-size.x * 0.4f, -size.y * 0.4f};
    } else {
        text(*caption, label, static_cast<int>(size.y * 0.42f), Color(1, 1, 1));
    }
    return b;
}

void OverlayWidgets::close(SceneObject* panel) {
    if (panel && Runtime::current()) Runtime::current()->destroy(panel);
}

} // namespace pr
