/*
 * Turns a fill setting into triangle fan points: a shortened rectangle for the bar methods, a hub
 * with rim points for the dial. The full and empty cases are settled first, so the radial code
 * only has to deal with a partial sweep over a rect that has an area. Angles are in degrees,
 * counterclockwise from the positive x axis, with y pointing up.
 */
#include "platform/render/ImageFill.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace pr {
namespace {

// Goes around counterclockwise from the low corner, which then serves as the fan's hub.
std::vector<glm::vec2> corners(glm::vec2 low, glm::vec2 high) {
    return {low, {high.x, low.y}, high, {low.x, high.y}};
}

float startAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Bottom: return -90.0f;
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 90.0f;
    case FillOrigin::Left: return 180.0f;
    }
    return -90.0f;
}

float wrapDegrees(float angle) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
    angle = std::fmod(angle, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

// Where a ray from the centre at `degrees` leaves the rect.
glm::vec2 edgePoint(const Rect& rect, float degrees) {
    float radians = glm::radians(degrees);
    glm::vec2 dir(std::cos(radians), std::sin(radians));
    glm::vec2 half = rect.size() * 0.5f;
    // Each value is the distance along the ray to a side, and the nearer side wins. A ray parallel
    // to a pair of sides never meets them, so infinity leaves the choice to the other pair.
    float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : INFINITY;
    float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : INFINITY;
    return rect.centre() + dir * std::min(tx, ty);
}

// A quarter fill of a square, clockwise from Bottom, sweeps 90 degrees from -90. The lower left
// corner lies 45 degrees along, so the fan is centre, bottom middle, that corner, left middle.
std::vector<glm::vec2> radialFan(const Rect& rect, float amount, FillOrigin origin, bool clockwise) {
    const float start = startAngle(origin);
    const float sweep = amount * 360.0f;
    // Angular distance from the start, measured in the fill's direction.
    auto travelled = [&](float angle) { return wrapDegrees(clockwise ? start - angle : angle - start); };
    auto at = [&](float distance) { return clockwise ? start - distance : start + distance; };

    std::vector<std::pair<float, glm::vec2>> rim;
    for (glm::vec2 corner : corners(rect.min(), rect.max())) {
        glm::vec2 d = corner - rect.centre();
        float distance = travelled(glm::degrees(std::atan2(d.y, d.x)));
        // A corner exactly at the end of the sweep is left out, because the closing edge point
        // already supplies it.
        if (distance > 0.0f && distance < sweep)
            rim.emplace_back(distance, corner);
    }
    // The corners arrive in a fixed order, but the fan needs them in the order the sweep meets
    // them.
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<glm::vec2> fan{rect.centre(), edgePoint(rect, start)};
    for (const auto& [distance, corner] : rim)
        fan.push_back(corner);
    fan.push_back(edgePoint(rect, at(sweep)));
    return fan;
}

} // namespace

std::vector<glm::vec2> ImageFill::fan(const Rect& rect) const {
    const float shown = std::clamp(amount, 0.0f, 1.0f);
    glm::vec2 low = rect.min(), high = rect.max();
    if (method == FillMethod::Whole || shown >= 1.0f)
        return corners(low, high);
    if (shown <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return {};
    switch (method) {
    case FillMethod::Horizontal:
        // Any origin other than Right grows from the left. A width of 200 at 0.25 from Right keeps
        // the last 50 units.
        if (origin == FillOrigin::Right) low.x = high.x - rect.width * shown;
        else high.x = low.x + rect.width * shown;
        return corners(low, high);
    case FillMethod::Vertical:
        if (origin == FillOrigin::Top) low.y = high.y - rect.height * shown;
        else high.y = low.y + rect.height * shown;
        return corners(low, high);
    case FillMethod::Radial360: return radialFan(rect, shown, origin, clockwise);
    case FillMethod::Whole: break;
    }
    return corners(low, high);
}

} // namespace pr
