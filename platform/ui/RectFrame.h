#pragma once
// A laid-out widget rectangle: the rect in the widget's own units (origin at
// its pivot) and the 2D affine map from those units to screen pixels, which
// carries every parent's position, scale and rotation and the canvas scale.
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

#include <glm/mat3x3.hpp>

namespace pr::ui {

struct RectFrame {
    Rect rect;
    glm::mat3 toScreen{1.0f};

    Vec2 screenPoint(Vec2 local) const;
    Vec2 localPoint(Vec2 screen) const;
    bool containsScreenPoint(Vec2 screen) const;
    // The smallest screen-aligned rectangle around the (maybe rotated) rect.
    Rect screenBounds() const;
    Vec2 screenCentre() const { return screenPoint(rect.centre()); }
    // Screen pixels per local unit along x and y.
    Vec2 screenScale() const;
    // How far the rect is turned on screen, radians anticlockwise.
    float screenRotation() const;
    // The same rect on screen with the turn taken out (same centre and scale).
    RectFrame upright() const;
};

} // namespace pr::ui
