#pragma once
// Visits the widgets of a canvas in drawing order (a parent before its
// children, later children on top), carrying down what the hierarchy adds
// up to: the laid-out rectangle, the canvas-group state and the clipping of
// scroll viewports. Drawing and hit testing share it, so what is hit is what
// is seen. Inactive branches are skipped.
#include "platform/render/Rect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectFrame.h"

#include <functional>
#include <optional>

namespace pr::ui {

class Canvas;

struct WidgetVisit {
    SceneObject& object;
    const RectFrame& frame;
    CanvasGroup::State group;
    std::optional<Rect> clip;  // screen area drawing and hits are limited to

    bool clipContains(Vec2 screenPoint) const;
};

class WidgetWalker {
public:
    using Visitor = std::function<void(const WidgetVisit&)>;
    static void walk(Canvas& canvas, const Visitor& visit);

private:
    static void visitBranch(SceneObject& object, const RectFrame& frame, CanvasGroup::State above,
                            std::optional<Rect> clip, const Visitor& visit);
};

// The overlap of two screen rectangles (empty when apart).
Rect intersect(const Rect& a, const Rect& b);

} // namespace pr::ui
