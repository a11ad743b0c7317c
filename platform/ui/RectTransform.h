#pragma once
// A widget's rectangle, laid out inside its parent's rectangle: the anchors
// pick a box in the parent (fractions of its size), the pivot is the point of
// the widget that anchoredPosition places relative to that box, and sizeDelta
// is how much larger than the anchor box the widget is. The object's
// Transform adds its local position (in parent units), its scale and its
// rotation (about the pivot), so animations of either move the widget.
#include "platform/core/Component.h"
#include "platform/ui/RectFrame.h"

namespace pr::ui {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Edges relative to the anchor box: lower-left corner from anchorMin,
    // upper-right corner from anchorMax. Setting one keeps the other edge.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);

    // The rectangle in the widget's own units, origin at the pivot.
    Rect rect() const { return frame().rect; }
    // Screen pixels from the bottom-left corner (the bounds when rotated).
    Rect screenRect() const { return frame().screenBounds(); }
    bool containsScreenPoint(Vec2 screenPoint) const { return frame().containsScreenPoint(screenPoint); }

    RectFrame frame() const;
    // This widget laid out in a parent rectangle already known.
    RectFrame frameIn(const RectFrame& parent) const;

    // The rectangle an object's children lay out in: a top-level canvas
    // covers the screen, a widget gives its own, and any other object passes
    // its parent's on (the whole screen at the top).
    static RectFrame frameOf(const SceneObject& object);
    static RectFrame screenFrame();
};

} // namespace pr::ui
