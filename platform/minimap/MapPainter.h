#pragma once
// Paints a top-down picture of flat shapes: the footprints of what stands in
// a square of the world, seen from above. Shapes are painted from the lowest
// top to the highest, so a roof covers the street under its eaves and a tree
// crown the lawn. North (+z) is the picture's top row, east (+x) its right.
#include "platform/core/Math.h"
#include "platform/render/Image.h"

#include <vector>

namespace pr {

struct MapArea {
    Vec2 centre{0.0f};     // world x, z
    float size = 1000.0f;  // metres along each side
};

struct MapShape {
    enum class Kind { Polygon, Disc };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points; // world x, z; a disc's first point is its centre
    float radius = 0.0f;      // discs
    float top = 0.0f;         // height of the shape's top: higher shapes cover lower ones
    Color color{};
};

class MapPainter {
public:
    MapPainter(MapArea area, int pixels, Color ground);

    void add(MapShape shape) { shapes_.push_back(std::move(shape)); }
    Image paint() const;

    // Where a world point (x, z) falls in the picture, in pixels from its top-left corner.
    Vec2 pixelOf(Vec2 world) const;

private:
    void fillPolygon(Image& image, const std::vector<Vec2>& points, glm::u8vec4 colour) const;
    void fillDisc(Image& image, Vec2 centre, float radius, glm::u8vec4 colour) const;

    MapArea area_;
    int pixels_;
    Color ground_;
    std::vector<MapShape> shapes_;
};

} // namespace pr
