/*
 * Turns world-space polygons and discs into a square image. Painting starts from the ground
 * colour, orders the shapes by height, maps their points to pixels and hands each shape to a
 * scanline filler. A pixel belongs to a shape when its centre lies inside. Both fillers clip to
 * the image, so shapes may hang over the edge of the area.
 */
#include "platform/minimap/MapPainter.h"

#include <algorithm>
#include <cmath>

namespace pr {
namespace {

// Clamped first, since a channel above 1 would not fit in a byte once scaled by 255.
glm::u8vec4 bytes(const Color& c) {
    return glm::u8vec4(glm::round(glm::clamp(c.vec(), 0.0f, 1.0f) * 255.0f));
}

} // namespace

MapPainter::MapPainter(MapArea area, int pixels, Color ground)
    : area_(area), pixels_(std::max(pixels, 1)), ground_(ground) {}

Vec2 MapPainter::pixelOf(Vec2 world) const {
    const float perMetre = static_cast<float>(pixels_) / area_.size;
    // Measured from the south-west corner, then y is flipped because rows count down from the
    // north. With 500 pixels for 1000 m round the origin, (0, 500) lands at (250, 0).
    const Vec2 fromCorner = world - (area_.centre - Vec2(area_.size * 0.5f));
    return {fromCorner.x * perMetre, static_cast<float>(pixels_) - fromCorner.y * perMetre};
}

Image MapPainter::paint() const {
    Image image(pixels_, pixels_, bytes(ground_));
    std::vector<const MapShape*> order;
    order.reserve(shapes_.size());
    for (const MapShape& s : shapes_) order.push_back(&s);
    // Stable, so shapes with equal tops are painted in the order they were added.
    std::stable_sort(order.begin(), order.end(), [](const MapShape* a, const MapShape* b) { return a->top < b->top; });
    const float perMetre = static_cast<float>(pixels_) / area_.size;
    for (const MapShape* s : order) {
        if (s->points.empty() || s->color.a <= 0.0f) continue;
        if (s->kind == MapShape::Kind::Disc) {
            fillDisc(image, pixelOf(s->points.front()), s->radius * perMetre, bytes(s->color));
            continue;
        }
        std::vector<Vec2> pixels;
        pixels.reserve(s->points.size());
        for (const Vec2& p : s->points) pixels.push_back(pixelOf(p));
        fillPolygon(image, pixels, bytes(s->color));
    }
    return image;
}

// Scanlines through pixel centres; each row fills between the crossings of
// the polygon's edges, so convex and concave outlines both come out right.
void MapPainter::fillPolygon(Image& image, const std::vector<Vec2>& points, glm::u8vec4 colour) const {
    float low = points.front().y, high = low;
    for (const Vec2& p : points) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // Rows whose centres lie between low and high: 2.3 to 5.6 gives rows 2 to 5.
    const int first = std::max(0, static_cast<int>(std::ceil(low - 0.5f)));
    const int last = std::min(pixels_ - 1, static_cast<int>(std::floor(high - 0.5f)));
    std::vector<float> crossings;
    for (int row = first; row <= last; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2& a = points[i];
            const Vec2& b = points[(i + 1) % points.size()];
            // An end exactly on the scanline counts with the lower side, so crossings come in
            // pairs even through a vertex. Level edges are skipped too, which keeps the division
            // below from hitting zero.
            if ((a.y <= y) == (b.y <= y)) continue;
            crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int to = std::min(pixels_ - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
            for (int x = from; x <= to; ++x) image.setPixel(x, row, colour);
        }
    }
}

void MapPainter::fillDisc(Image& image, Vec2 centre, float radius, glm::u8vec4 colour) const {
    const int first = std::max(0, static_cast<int>(std::ceil(centre.y - radius - 0.5f)));
    const int last = std::min(pixels_ - 1, static_cast<int>(std::floor(centre.y + radius - 0.5f)));
    for (int row = first; row <= last; ++row) {
        const float dy = static_cast<float>(row) + 0.5f - centre.y;
        // Half the chord at this row; the max keeps the root's argument from going negative at the
        // rim.
        const float half = std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
        const int from = std::max(0, static_cast<int>(std::ceil(centre.x - half - 0.5f)));
        const int to = std::min(pixels_ - 1, static_cast<int>(std::floor(centre.x + half - 0.5f)));
        for (int x = from; x <= to; ++x) image.setPixel(x, row, colour);
    }
}

} // namespace pr
