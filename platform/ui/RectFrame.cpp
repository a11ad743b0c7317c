/*
 * Converts between a widget's units and screen pixels through toScreen, whose first two columns
 * are the local axes on screen and whose third is the local origin's position.
 */
#include "platform/ui/RectFrame.h"

#include <algorithm>
#include <cmath>

namespace pr::ui {

Vec2 RectFrame::screenPoint(Vec2 local) const { return Vec2(toScreen * glm::vec3(local, 1.0f)); }

Vec2 RectFrame::localPoint(Vec2 screen) const { return Vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f)); }

bool RectFrame::containsScreenPoint(Vec2 screen) const {
    // A widget squashed to nothing (scale 0 in a pop-up animation) has no inside.
    if (glm::determinant(glm::mat2(toScreen)) == 0.0f) return false;
    // Testing in local units follows a rotated widget's true outline, where its screen bounds
    // would also take in the empty corners.
    const Vec2 p = localPoint(screen);
    return p.x >= rect.x && p.x <= rect.x + rect.width && p.y >= rect.y && p.y <= rect.y + rect.height;
}

Rect RectFrame::screenBounds() const {
    const Vec2 corners[4] = {screenPoint(rect.min()), screenPoint({rect.x + rect.width, rect.y}),
                             screenPoint(rect.max()), screenPoint({rect.x, rect.y + rect.height})};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vec2 RectFrame::screenScale() const {
    return {glm::length(Vec2(toScreen[0])), glm::length(Vec2(toScreen[1]))};
}

float RectFrame::screenRotation() const { return std::atan2(toScreen[0][1], toScreen[0][0]); }

RectFrame RectFrame::upright() const {
    const Vec2 scale = screenScale();
    const Vec2 centre = screenCentre();
    const Vec2 localCentre = rect.centre();
    RectFrame out{rect, glm::mat3(1.0f)};
    out.toScreen[0][0] = scale.x;
    out.toScreen[1][1] = scale.y;
    // The map is p * scale plus this offset, chosen to keep the centre in place: screen centre
    // 300, local centre 10 and scale 2 give 280, and 10 * 2 + 280 is 300 again.
    out.toScreen[2] = glm::vec3(centre - localCentre * scale, 1.0f);
    return out;
}

} // namespace pr::ui
