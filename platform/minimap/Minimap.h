#pragma once
// The minimap: a round heads-up widget that shows the city from above around
// a target (the player's car) with the markers of MinimapMarker on top.
//
// The picture is painted once, the first time the widget draws, from the
// footprints of every renderer under `map`: each shape in its material's
// "_MapColor" (its "_Color" when it has none; a clear "_MapColor" leaves the
// shape out), lowest tops first. Per frame only the part around the target
// is drawn, a single textured quad, so the cost does not grow with the city.
//
// With turnWithTarget the map turns so the target heads up. A scene that
// turns the widget itself (its rotation z = the car's yaw) switches it off;
// the player's "DriveMapNorthUp" option of 1 keeps north up as well.
// Showing and hiding is the widget object's active flag.
//
// The view widens as the target speeds up: `range` at a standstill, `range`
// x `zoomOut` from `zoomSpeed` on. With `roads` (an object carrying a
// RoadNetwork) it draws the way along the roads to the nearest shown marker
// of the highest route-goal rank (the criminals of a pursuit, else the
// destination), with the distance left written at the foot of the disc.
#include "platform/core/Ref.h"
#include "platform/minimap/MapPainter.h"
#include "platform/ui/Graphic.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class MinimapMarker;

class Minimap : public ui::Graphic {
public:
    Ref<SceneObject> target;
    Ref<SceneObject> map;
    float range = 150.0f;          // metres from the centre to the rim
    bool turnWithTarget = true;
    float mapSize = 1200.0f;       // metres: the square round `map` that the picture covers
    float pixelsPerMetre = 1.5f;
    Color ground{0.43f, 0.6f, 0.34f, 1.0f};   // beyond the picture and under everything
    Color rimColor{0.95f, 0.97f, 1.0f, 0.95f};
    float rimWidth = 0.035f;       // fraction of the diameter
    float zoomOut = 1.6f;          // the range's growth at zoomSpeed
    float zoomSpeed = 120.0f;      // km/h
    Ref<SceneObject> roads;
    Color routeColor{0.25f, 0.8f, 1.0f, 0.95f};
    float routeWidth = 0.03f;      // fraction of the diameter

    static constexpr std::string_view NorthUpKey = "DriveMapNorthUp";

    // The metres from the centre to the rim now, widened by the target's speed.
    float viewRange() const;
    // The way to the nearest route goal, world (x, z), and its length in
    // metres; empty and 0 without roads or a goal.
    const std::vector<Vec2>& route() const { return route_; }
    float distanceLeft() const { return distanceLeft_; }

    // Where a world point shows: offset from the centre in rims (1 is on the
    // rim), turned like the map. Without a target the centre is the map's.
    Vec2 viewOffset(const Vec3& world) const;
    // Where a marker draws, or nothing when it is out of view and does not keep to the edge.
    std::optional<Vec2> markerOffset(const MinimapMarker& marker) const;
    // The target's heading, degrees clockwise from north, that the map turns by.
    float viewYaw() const;

    // The painter with every footprint under `map`; the picture is its paint().
    MapPainter painter() const;

    void draw(UiRenderer& renderer, ui::SpriteLibrary& sprites, const ui::RectFrame& frame,
              const Color& tint) const override;
    void onEnable() override;
    void update() override;

private:
    bool northUp_ = false;
    float speedKmh_ = 0;
    Vec3 lastTargetPosition_{0};
    bool tracking_ = false;
    std::vector<Vec2> route_;
    float distanceLeft_ = 0;

    void measureSpeed();
    void findRoute();
    void drawRoute(UiRenderer& renderer, Vec2 mid, float inner, float diameter, const Color& tint) const;
    Vec2 centre() const;
    MapArea area() const;
    void drawMarker(UiRenderer& renderer, ui::SpriteLibrary& sprites, const MinimapMarker& marker, Vec2 at,
                    float diameter, const Color& tint) const;

    mutable std::string pictureName_; // the sprite holding the painted picture, once painted
};

} // namespace pr
