/*
 * Visits a canvas's widgets depth first, parents before children, and hands each visitor the
 * frame, group state and clip that apply there. These are passed down by value or const reference,
 * so what one branch changes does not reach its siblings.
 */
#include "platform/ui/WidgetWalker.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace pr::ui {

bool WidgetVisit::clipContains(Vec2 p) const {
    // Edges count as inside, and no clip means no limit.
    return !clip || (p.x >= clip->x && p.x <= clip->x + clip->width && p.y >= clip->y && p.y <= clip->y + clip->height);
}

Rect intersect(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.min(), b.min());
    // Keeps the size from going negative: 0..10 and 20..30 give low 20 and high 20, an empty
    // rectangle.
    const Vec2 high = glm::max(glm::min(a.max(), b.max()), low);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void WidgetWalker::walk(Canvas& canvas, const Visitor& visit) {
    SceneObject& root = canvas.object();
    // Groups above the canvas's own object still affect it.
    const CanvasGroup::State above = root.parent() ? CanvasGroup::stateAt(*root.parent()) : CanvasGroup::State{};
    visitBranch(root, canvas.frame(), above, std::nullopt, visit);
}

void WidgetWalker::visitBranch(SceneObject& object, const RectFrame& frame, CanvasGroup::State above,
                               std::optional<Rect> clip, const Visitor& visit) {
    const CanvasGroup::State group = CanvasGroup::apply(above, object);
    if (const ScrollRect* scroll = object.getComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
        const Rect view = scroll->viewport ? scroll->viewport->screenRect() : frame.screenBounds();
        // Nested scroll areas narrow the clip further. It is set before the visit, so the
        // scrolling widget itself is clipped too.
        clip = clip ? intersect(*clip, view) : view;
    }
    visit(WidgetVisit{object, frame, group, clip});
    for (int i = 0; i < object.childCount(); ++i) {
        SceneObject& child = *object.child(i);
        // An inactive child hides its whole branch.
        if (!child.activeSelf()) continue;
        const RectTransform* rt = child.getComponent<RectTransform>();
        // A child without a RectTransform passes its parent's frame on to its own children.
        visitBranch(child, rt ? rt->frameIn(frame) : frame, group, clip, visit);
    }
}

} // namespace pr::ui
