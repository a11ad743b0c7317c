/*
 * Draws a round map that follows a target, in two stages. Each update smooths the target's speed
 * and searches the way to the best goal; draw, which is const, then reads both results to lay down
 * the backing disc, the map picture, the route and the markers, in that order. The picture, the
 * route and the markers share one centre, range and yaw, so a change to any of these must reach
 * both viewOffset and the picture's texture window or they drift apart. Offsets are in rims with y
 * pointing north, or ahead when the map turns.
 */
#include "platform/minimap/Minimap.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/minimap/RoadNetwork.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pr {

using ui::operator*;  // tints combine channel by channel, as other widgets do

namespace {

// Marks stop this far inside the rim, in rims, so a kept one stays whole.
constexpr float kEdgeMargin = 0.12f;

// Degrees clockwise from +z, so facing +x gives 90. A forward that points straight up or down has
// no heading and gives 0.
float headingOf(const Transform& t) {
    const Vec3 f = t.forward();
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return 0.0f;
    return glm::degrees(std::atan2(f.x, f.z));
}

Vec2 turned(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The footprint of a renderer seen from above, or nothing for shapes that have none.
std::optional<MapShape> footprint(const MeshRenderer& r) {
    const MaterialAsset& material = r.sharedMaterial();
    MapShape shape;
    shape.color = material.hasColor("_MapColor") ? material.getColor("_MapColor") : material.getColor("_Color");
    if (shape.color.a <= 0.0f) return std::nullopt;
    const Mat4 m = r.transform().localToWorld();
    const Vec3 centre(m[3]);
    const auto at = [&m](float x, float z) {
        const Vec4 p = m * Vec4(x, 0.0f, z, 1.0f);
        return Vec2(p.x, p.z);
    };
    // Half the vertical extent of a unit cube under this transform, tilt included: upright and
    // scaled 10 high it is 5.
    const float halfHeight = 0.5f * (std::abs(m[0].y) + std::abs(m[1].y) + std::abs(m[2].y));
    switch (r.mesh) {
    case PrimitiveType::Box:
    case PrimitiveType::Plane: {
        // Half the side in local units: the plane mesh is 10 across, the box 1.
        const float h = r.mesh == PrimitiveType::Plane ? 5.0f : 0.5f;
        // The corners run round the outline in order, because the polygon filler joins each point
        // to the next.
        shape.points = {at(-h, -h), at(h, -h), at(h, h), at(-h, h)};
        shape.top = centre.y + (r.mesh == PrimitiveType::Plane ? 0.0f : halfHeight);
        return shape;
    }
    case PrimitiveType::Sphere:
    case PrimitiveType::Cylinder:
    case PrimitiveType::Capsule:
    case PrimitiveType::Cone:
        shape.kind = MapShape::Kind::Disc;
        shape.points = {Vec2(centre.x, centre.z)};
        // A disc cannot show an oval, so unequal x and z scales take the larger one.
        shape.radius = 0.5f * std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[2])));
        // Cylinders and capsules are 2 units high where the other shapes are 1, hence the
        // doubling: a cylinder with a y scale of 3 tops out 3 above its centre.
        shape.top = centre.y + (r.mesh == PrimitiveType::Cylinder || r.mesh == PrimitiveType::Capsule ? 2.0f : 1.0f) *
                                   halfHeight;
        return shape;
    case PrimitiveType::Hull:
        return std::nullopt;
    }
    return std::nullopt;
}

// Draws a sprite by its kind: an icon as an outlined glyph sized to the shorter side of the rect,
// a plain one as a filled rect, and the rest as a tinted texture.
void drawSprite(UiRenderer& renderer, ui::SpriteLibrary& sprites, const std::string& name, const Rect& rect,
                const Color& colour) {
    const ui::Sprite& s = sprites.get(name);
    if (s.kind == ui::SpriteName::Kind::Icon) {
        TextStyle style;
        style.size = std::max(1, static_cast<int>(std::lround(std::min(rect.width, rect.height) * 0.9f)));
        style.color = colour.vec();
        style.horizontal = HAlign::Centre;
        style.vertical = VAlign::Middle;
        style.outlineWidth = std::max(1, style.size / 12);
        style.outlineColor = {0.05f, 0.07f, 0.1f, colour.a};
        renderer.icon(rect, s.codepoint, style);
        return;
    }
    if (s.kind == ui::SpriteName::Kind::Plain) {
        renderer.rect(rect, RectStyle{colour.vec()});
        return;
    }
    ImageStyle style;
    style.texture = s.texture;
    style.tint = colour.vec();
    renderer.image(rect, style);
}

// The part of the segment a-b inside the disc round `centre`, if any.
std::optional<std::pair<Vec2, Vec2>> clippedToDisc(Vec2 a, Vec2 b, Vec2 centre, float radius) {
    // Solves |f + d * t| = radius for t, where 0 is a and 1 is b. From (-20, 0) to (20, 0) round
    // the origin with radius 10, the roots are 0.25 and 0.75, which leaves (-10, 0) to (10, 0).
    const Vec2 d = b - a, f = a - centre;
    const float qa = glm::dot(d, d), qb = 2 * glm::dot(f, d), qc = glm::dot(f, f) - radius * radius;
    // A segment of almost no length would divide by zero below.
    if (qa < 1e-6f) return std::nullopt;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc <= 0) return std::nullopt;
    const float root = std::sqrt(disc);
    const float t0 = std::max(0.0f, (-qb - root) / (2 * qa)), t1 = std::min(1.0f, (-qb + root) / (2 * qa));
    // The line crosses the disc, but only before a or beyond b.
    if (t0 >= t1) return std::nullopt;
    return std::pair{a + d * t0, a + d * t1};
}

// "350 m" below a kilometre, "1.2 km" above.
std::string distanceText(float metres) {
    char text[32];
    // Rounded to tens, so 344 reads "340 m".
    if (metres < 1000) std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::lround(metres / 10) * 10));
    else std::snprintf(text, sizeof text, "%.1f km", metres / 1000);
    return text;
}

} // namespace

PR_COMPONENT(Minimap) {
    t.inherits<ui::Graphic>();
    t.field("target", &Minimap::target);
    t.field("map", &Minimap::map);
    t.field("range", &Minimap::range);
    t.field("turnWithTarget", &Minimap::turnWithTarget);
    t.field("mapSize", &Minimap::mapSize);
    t.field("pixelsPerMetre", &Minimap::pixelsPerMetre);
    t.field("ground", &Minimap::ground);
    t.field("rimColor", &Minimap::rimColor);
    t.field("rimWidth", &Minimap::rimWidth);
    t.field("zoomOut", &Minimap::zoomOut);
    t.field("zoomSpeed", &Minimap::zoomSpeed);
    t.field("roads", &Minimap::roads);
    t.field("routeColor", &Minimap::routeColor);
    t.field("routeWidth", &Minimap::routeWidth);
}

void Minimap::onEnable() {
    // Read only here, so a changed option takes effect the next time the widget is enabled.
    northUp_ = Prefs::getInt(NorthUpKey) == 1;
    // Makes the next measurement only record a position; otherwise a move made while the widget
    // was disabled would count as one frame's speed.
    tracking_ = false;
    speedKmh_ = 0;
}

void Minimap::update() {
    measureSpeed();
    findRoute();
}

// From the target's movement, so any target will do; smoothed over about half a second.
void Minimap::measureSpeed() {
    if (!target) return;
    const Vec3 now = target->transform().position();
    const float dt = Time::deltaTime();
    if (tracking_ && dt > 0) {
        // Metres per second times 3.6: 0.5 m in 0.025 s is 20 m/s, or 72 km/h.
        const float kmh = glm::distance(now, lastTargetPosition_) / dt * 3.6f;
        // The exponential makes the smoothing independent of the frame rate: after half a second
        // about 63% of a change in speed has come through.
        speedKmh_ += (kmh - speedKmh_) * (1 - std::exp(-dt / 0.5f));
    }
    lastTargetPosition_ = now;
    tracking_ = true;
}

float Minimap::viewRange() const {
    // At 60 km/h with a zoomSpeed of 120 the share is 0.5, so a range of 150 and a zoomOut of 1.6
    // give 195 m. The lower bound of 1 avoids dividing by zero.
    const float share = std::clamp(speedKmh_ / std::max(zoomSpeed, 1.0f), 0.0f, 1.0f);
    return range * (1 + (zoomOut - 1) * share);
}

void Minimap::findRoute() {
    // Cleared before the early returns, so that losing the network, the target or the last goal
    // also removes the old route.
    route_.clear();
    distanceLeft_ = 0;
    const RoadNetwork* network = roads ? roads->getComponent<RoadNetwork>() : nullptr;
    if (!network || !target) return;
    const Vec3 from = target->transform().position();
    const MinimapMarker* goal = nullptr;
    float nearest = 0;
    for (const MinimapMarker* m : MinimapMarker::shown()) {
        if (m->routeGoal <= 0) continue;
        const float d = glm::distance(m->transform().position(), from);
        // Rank comes first and distance only breaks ties: rank 2 at 900 m beats rank 1 at 50 m.
        // The distance is the straight line, not the length along the roads.
        if (!goal || m->routeGoal > goal->routeGoal || (m->routeGoal == goal->routeGoal && d < nearest)) {
            goal = m;
            nearest = d;
        }
    }
    if (!goal) return;
    const Vec3 to = goal->transform().position();
    route_ = network->route({from.x, from.z}, {to.x, to.z});
    distanceLeft_ = RoadNetwork::length(route_);
}

// Falls back from the target to the map object, then to the world origin.
Vec2 Minimap::centre() const {
    const SceneObject* from = target ? target.get() : map.get();
    if (!from) return Vec2(0.0f);
    const Vec3 p = from->transform().position();
    return {p.x, p.z};
}

MapArea Minimap::area() const {
    MapArea a;
    a.size = mapSize;
    if (map) {
        const Vec3 p = map->transform().position();
        a.centre = {p.x, p.z};
    }
    return a;
}

float Minimap::viewYaw() const {
    return turnWithTarget && !northUp_ && target ? headingOf(target->transform()) : 0.0f;
}

Vec2 Minimap::viewOffset(const Vec3& world) const {
    // Height is dropped. With a range of 150 and the target facing east, a point 75 m to its east
    // is (0.5, 0) here and (0, 0.5) once turned, straight ahead.
    const Vec2 d = (Vec2(world.x, world.z) - centre()) / std::max(viewRange(), 1e-3f);
    // Heading up: the world turns the other way round the car, anticlockwise for a right turn.
    return turned(d, glm::radians(viewYaw()));
}

std::optional<Vec2> Minimap::markerOffset(const MinimapMarker& marker) const {
    const Vec2 offset = viewOffset(marker.transform().position());
    const float limit = 1.0f - kEdgeMargin;
    const float length = glm::length(offset);
    // The limit is 0.88 rims, and marks that do not keep to the edge vanish from there on. A kept
    // one at (0, 2) moves to (0, 0.88), with its direction unchanged.
    if (length <= limit) return offset;
    if (!marker.keepOnEdge) return std::nullopt;
    return offset * (limit / length);
}

MapPainter Minimap::painter() const {
    // 1200 m at 1.5 pixels per metre is 1800 pixels. Past 4096 the picture still covers the whole
    // of mapSize, only more coarsely, because MapPainter derives its scale from the pixel count.
    const int pixels = std::clamp(static_cast<int>(std::lround(mapSize * pixelsPerMetre)), 16, 4096);
    MapPainter painter(area(), pixels, ground);
    if (!map) return painter;
    for (const MeshRenderer* r : map->getComponentsInChildren<MeshRenderer>())
        if (r->enabled())
            if (auto shape = footprint(*r)) painter.add(std::move(*shape));
    return painter;
}

void Minimap::draw(UiRenderer& renderer, ui::SpriteLibrary& sprites, const ui::RectFrame& frame,
                   const Color& tint) const {
    const Rect bounds = frame.screenBounds();
    const float diameter = std::min(bounds.width, bounds.height);
    const Vec2 mid = bounds.centre();
    const Rect disc{mid.x - diameter * 0.5f, mid.y - diameter * 0.5f, diameter, diameter};
    const float rim = diameter * rimWidth;

    RectStyle back;
    back.fill = (ground * tint).vec();
    back.cornerRadius = diameter * 0.5f;
    back.borderWidth = rim;
    back.borderColor = (rimColor * tint).vec();
    renderer.rect(disc, back);

    // A set name marks the picture as painted; the member is mutable because draw is const.
    if (pictureName_.empty()) {
        pictureName_ = "minimap:" + (map ? map->name : std::string("none"));
        sprites.define(pictureName_, painter().paint());
    }
    const float inner = diameter * 0.5f - rim;
    const Rect view{mid.x - inner, mid.y - inner, inner * 2.0f, inner * 2.0f};
    const MapArea a = area();
    const float shown = viewRange();
    // The visible square as fractions of the picture, from its south-west corner. With the target
    // at the map's centre, 1200 m covered and 150 m shown, it runs from 0.375 to 0.625.
    const Vec2 low = (centre() - Vec2(shown) - (a.centre - Vec2(a.size * 0.5f))) / a.size;
    const Vec2 high = low + Vec2(2.0f * shown / a.size);
    ImageStyle picture;
    picture.texture = sprites.get(pictureName_).texture;
    picture.tint = tint.vec();
    picture.uvRect = {low.x, low.y, high.x, high.y};
    // Rounded to a full circle, so turning the quad leaves its outline unchanged.
    picture.cornerRadius = inner;
    renderer.pushRotation(mid, glm::radians(viewYaw()));
    renderer.image(view, picture);
    renderer.popRotation();
    drawRoute(renderer, mid, inner, diameter, tint);

    // Sorted in a copy, since the shared list keeps the order of enabling, which also settles
    // equal orders here.
    std::vector<const MinimapMarker*> marks(MinimapMarker::shown().begin(), MinimapMarker::shown().end());
    std::stable_sort(marks.begin(), marks.end(),
                     [](const MinimapMarker* a, const MinimapMarker* b) { return a->order < b->order; });
    for (const MinimapMarker* marker : marks)
        if (auto offset = markerOffset(*marker)) drawMarker(renderer, sprites, *marker, mid + *offset * inner, diameter, tint);
}

void Minimap::drawRoute(UiRenderer& renderer, Vec2 mid, float inner, float diameter, const Color& tint) const {
    if (route_.size() < 2) return;
    const float width = std::max(2.0f, routeWidth * diameter);
    const RectStyle line{(routeColor * tint).vec()};
    RectStyle joint = line;
    joint.cornerRadius = width * 0.5f;
    // Where the markers would stand.
    const auto screen = [&](Vec2 world) { return mid + viewOffset(Vec3(world.x, 0.0f, world.y)) * inner; };
    for (size_t i = 1; i < route_.size(); ++i) {
        // Clipped one line width inside the picture's edge, so the round joints stay within the
        // rim too.
        auto piece = clippedToDisc(screen(route_[i - 1]), screen(route_[i]), mid, inner - width);
        if (!piece) continue;
        const auto [a, b] = *piece;
        const Vec2 d = b - a;
        const float length = glm::length(d);
        const Vec2 c = (a + b) * 0.5f;
        // Each piece is a level bar turned about its middle to lie along the segment.
        renderer.pushRotation(c, std::atan2(d.y, d.x));
        renderer.rect({c.x - length * 0.5f, c.y - width * 0.5f, length, width}, line);
        renderer.popRotation();
        // Round caps fill the notches that turned bars leave where the route bends.
        for (Vec2 end : {a, b}) renderer.rect({end.x - width * 0.5f, end.y - width * 0.5f, width, width}, joint);
    }
    TextStyle label;
    label.size = std::max(8, static_cast<int>(diameter * 0.1f));
    label.color = (Color{1, 1, 1, 1} * tint).vec();
    label.horizontal = HAlign::Centre;
    label.vertical = VAlign::Middle;
    label.outlineWidth = std::max(1, label.size / 10);
    label.outlineColor = {0.05f, 0.07f, 0.1f, tint.a};
    renderer.text({mid.x - inner, mid.y - inner * 0.92f, inner * 2.0f, inner * 0.3f}, distanceText(distanceLeft_), label);
}

void Minimap::drawMarker(UiRenderer& renderer, ui::SpriteLibrary& sprites, const MinimapMarker& marker, Vec2 at,
                         float diameter, const Color& tint) const {
    const float size = marker.size * diameter;
    const Rect rect{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
    // An object's heading on screen: its own less the map's, clockwise.
    const float turn = marker.turnsWithObject ? headingOf(marker.transform()) - viewYaw() : 0.0f;
    // Headings run clockwise and the renderer turns anticlockwise, hence the minus. On a map that
    // turns with the target, the target's own mark gets 0 and points up.
    renderer.pushRotation(at, -glm::radians(turn));
    drawSprite(renderer, sprites, marker.sprite, rect, marker.color * tint);
    renderer.popRotation();
}

} // namespace pr
