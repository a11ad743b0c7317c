/*
 * Finds a widget's rectangle by climbing to the nearest root canvas, or to the screen if there is
 * none, and laying out each level on the way back down. Nothing is cached, so each query repeats
 * the climb; frameIn skips it when the parent's frame is already known.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace pr::ui {

PR_COMPONENT(RectTransform) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::setOffsetMin(Vec2 offset) {
    // Read first, because offsetMax is computed from the sizeDelta about to change.
    const Vec2 keep = offsetMax();
    sizeDelta = keep - offset;
    // With offset 10, kept edge 110 and pivot 0.5, the size is 100 and the position 60.
    anchoredPosition = offset + sizeDelta * pivot;
}

void RectTransform::setOffsetMax(Vec2 offset) {
    const Vec2 keep = offsetMin();
    sizeDelta = offset - keep;
    anchoredPosition = keep + sizeDelta * pivot;
}

RectFrame RectTransform::frame() const { return frameOf(object()); }

RectFrame RectTransform::frameIn(const RectFrame& parent) const {
    const Rect& area = parent.rect;
    const Vec2 boxMin = area.min() + anchorMin * area.size();
    const Vec2 boxMax = area.min() + anchorMax * area.size();
    // In a parent 400 wide, anchors 0 and 1 with sizeDelta -20 give 380; equal anchors leave
    // sizeDelta as the whole size.
    const Vec2 size = boxMax - boxMin + sizeDelta;
    const Transform& tf = transform();
    const Vec2 origin = glm::mix(boxMin, boxMax, pivot) + anchoredPosition + Vec2(tf.localPosition());

    // Rotation projected onto the screen plane, then scale: a z turn spins
    // the widget about its pivot, x or y turns foreshorten it.
    const glm::mat3 rotation = glm::mat3_cast(tf.localRotation());
    glm::mat3 local(1.0f);
    local[0] = glm::vec3(Vec2(rotation[0]) * tf.localScale().x, 0.0f);
    local[1] = glm::vec3(Vec2(rotation[1]) * tf.localScale().y, 0.0f);
    local[2] = glm::vec3(origin, 1.0f);

    RectFrame out;
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // The widget's own map applies first, then the parent's, so parent scale and rotation also
    // carry this widget's offset.
    out.toScreen = parent.toScreen * local;
    return out;
}

RectFrame RectTransform::frameOf(const SceneObject& object) {
    // A canvas that is not a root falls through and is laid out in its parent like any other
    // object.
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->isRoot()) return canvas->frame();
    const RectFrame parent = object.parent() ? frameOf(*object.parent()) : screenFrame();
    if (const RectTransform* rt = object.getComponent<RectTransform>()) return rt->frameIn(parent);
    return parent;
}

RectFrame RectTransform::screenFrame() {
    const Vec2 screen = Canvas::screenSize();
    return {Rect{0.0f, 0.0f, screen.x, screen.y}, glm::mat3(1.0f)};
}

} // namespace pr::ui
