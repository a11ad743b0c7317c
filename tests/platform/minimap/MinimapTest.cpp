// The minimap's picture of the city, where objects show on it and how
// markers come and go.
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

const Color kGround{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Rounds before narrowing, because the conversion to bytes would cut the fraction off and could
// miss the painted value by one.
glm::u8vec4 bytes(const Color& c) { return glm::u8vec4(glm::round(c.vec() * 255.0f)); }

// Lists the corners in order round the outline, starting at the low one. A crossed order would not
// describe a square.
MapShape square(Vec2 low, Vec2 high, float top, Color color) {
    MapShape s;
    s.points = {low, {high.x, low.y}, high, {low.x, high.y}};
    s.top = top;
    s.color = color;
    return s;
}

TEST(MapPainterTest, FootprintsLandNorthUpAndHigherTopsCoverLowerOnes) {
    // 100 m in 100 pixels round the origin: pixel (x, y) is world (x - 50, 50 - y).
    MapPainter painter({Vec2(0.0f), 100.0f}, 100, kGround);
    // Added before the slab but with the higher top, 20 against 0, so it must still be on top in
    // the picture: height decides, not the order of adding.
    painter.add(square({-10, -10}, {10, 10}, 20, kBlue));  // a tall block, added first
    painter.add(square({-40, -40}, {40, 40}, 0, kRed));    // the ground slab round it
    MapShape pond;
    pond.kind = MapShape::Kind::Disc;
    pond.points = {Vec2(30, 30)};
    pond.radius = 5;
    pond.top = 1;
    pond.color = kBlue;
    painter.add(pond);
    // With a top of 99 this would cover everything if its zero alpha did not keep it out.
    painter.add(square({-50, -50}, {50, 50}, 99, Color{1, 1, 1, 0}));  // clear: left out
    // Reaches far past the right and lower borders, so the painter has to clip it. What remains is
    // the corner from pixel (95, 95), and the sample at world (48, -48) falls on pixel (98, 98).
    painter.add(square({45, -80}, {200, -45}, 5, kBlue));                // mostly off the picture

    const Image image = painter.paint();
    EXPECT_EQ(image.width(), 100);
    struct Case { Vec2 world; Color expected; };
    // The samples lie on either side of the edges. (30, 36.5) is 6.5 m from the middle of the
    // pond, outside its radius of 5, so the slab shows there; (-45, 0) is past the slab's edge at
    // -40, so the ground does.
    for (const Case& c : {Case{{0, 0}, kBlue}, Case{{20, 0}, kRed}, Case{{0, -35}, kRed}, Case{{-45, 0}, kGround},
                          Case{{30, 30}, kBlue}, Case{{30, 36.5f}, kRed}, Case{{48, -48}, kBlue}}) {
        const Vec2 p = painter.pixelOf(c.world);
        EXPECT_EQ(image.pixel(static_cast<int>(p.x), static_cast<int>(p.y)), bytes(c.expected))
            << "world " << c.world.x << ", " << c.world.y;
    }
    // North is up: a point north of the centre is in the upper half.
    EXPECT_LT(painter.pixelOf({0, 30}).y, 50.0f);
}

class MinimapTest : public ::testing::Test {
protected:
    // Every test starts with a car at the centre of the view and a range of 100 m, so an offset of
    // 1 stands for 100 m.
    MinimapTest() {
        rt.scenes().createScene("Map");
        car = rt.createObject("Car");
        minimap = rt.createObject("Minimap")->addComponent<Minimap>();
        minimap->target = car;
        minimap->range = 100;
    }

    MinimapMarker* marker(const char* name, Vec3 at) {
        SceneObject* o = rt.createObject(name);
        o->transform().setPosition(at);
        return o->addComponent<MinimapMarker>();
    }

    Runtime rt{PRECINCT_CONTENT_DIR};
    SceneObject* car = nullptr;
    Minimap* minimap = nullptr;
};

// viewOffset takes the world position relative to the car, divides it by the range and, on a
// turning map, rotates it by the heading. For a car at yaw 90, a point 50 m north gives 0.5 to the
// left. Height plays no part: the first point is 3 m up and still gives (0, 0.5).
TEST_F(MinimapTest, ObjectsShowAroundTheCarAndTurnWithItsHeading) {
    car->transform().setPosition({500, 0, 200});
    struct Case { float yaw; bool turn; Vec3 world; Vec2 expected; };
    for (const Case& c : {
             Case{0, true, {500, 3, 250}, {0, 0.5f}},    // ahead of a car heading north: up
             Case{90, true, {550, 0, 200}, {0, 0.5f}},   // east, ahead of a car heading east: up
             Case{90, true, {500, 0, 250}, {-0.5f, 0}},  // north of it is then on its left
             Case{90, false, {500, 0, 250}, {0, 0.5f}},  // a north-up map does not turn
             Case{180, true, {450, 0, 200}, {0.5f, 0}},  // heading south, west is on the right
         }) {
        car->transform().setEulerAngles({0, c.yaw, 0});
        minimap->turnWithTarget = c.turn;
        const Vec2 at = minimap->viewOffset(c.world);
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << "yaw " << c.yaw;
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << "yaw " << c.yaw;
    }
}

// markerOffset returns an empty optional for a marker that should not be drawn. The near one is 40
// m north, which gives 40 / 100 = 0.4; the other two are three ranges away to the east and differ
// in keepOnEdge alone.
TEST_F(MinimapTest, MarkersOutOfViewHideUnlessTheyKeepToTheEdge) {
    MinimapMarker* near = marker("Near", {0, 0, 40});
    MinimapMarker* criminal = marker("Criminal", {300, 0, 0});
    MinimapMarker* destination = marker("Destination", {300, 0, 0});
    destination->keepOnEdge = true;

    ASSERT_TRUE(minimap->markerOffset(*near));
    EXPECT_NEAR(minimap->markerOffset(*near)->y, 0.4f, 1e-4f);
    EXPECT_FALSE(minimap->markerOffset(*criminal));
    // Pulled in from an offset of 3 along its own direction, so y stays 0. The limit is a little
    // below 1 to leave room for the icon.
    const auto edge = minimap->markerOffset(*destination);
    ASSERT_TRUE(edge);
    EXPECT_GT(edge->x, 0.8f);   // at the rim, towards the east
    EXPECT_LT(edge->x, 1.0f);   // but whole inside it
    EXPECT_NEAR(edge->y, 0.0f, 1e-4f);
}

TEST_F(MinimapTest, MarkersShowWhileEnabledAndRemoveTakesThemOffForGood) {
    MinimapMarker* station = marker("Station", {0, 0, 0});
    MinimapMarker* criminal = marker("Criminal", {10, 0, 0});
    const auto shown = [] { return MinimapMarker::shown(); };
    // The list is static, shared by all minimaps, and holds the markers in the order they were
    // made.
    EXPECT_EQ(shown(), (std::vector<MinimapMarker*>{station, criminal}));

    // Two ways to hide a marker: switching off the component, or deactivating the object it sits
    // on. Both can be undone, unlike remove().
    station->setEnabled(false);
    criminal->object().setActive(false);
    EXPECT_TRUE(shown().empty());
    station->setEnabled(true);
    criminal->object().setActive(true);
    EXPECT_EQ(shown().size(), 2u);

    // Fetched before remove(), because the marker may not be used once the frame below has run.
    SceneObject& car = criminal->object();
    criminal->remove();
    // The marker leaves the list at once, but the component itself is gone only after the next
    // frame. The object that carried it stays active.
    EXPECT_EQ(shown(), (std::vector<MinimapMarker*>{station}));
    rt.frame(0.02f);
    EXPECT_EQ(car.getComponent<MinimapMarker>(), nullptr);
    EXPECT_TRUE(car.activeInHierarchy());
}

TEST_F(MinimapTest, ThePictureHoldsTheRenderersUnderTheMapInTheirMapColours) {
    SceneObject* city = rt.createObject("City");
    minimap->map = city;
    minimap->mapSize = 200;
    minimap->pixelsPerMetre = 1;
    // Hangs each piece under the city, since the map is painted from what lies below that object.
    // The renderer is returned so that a piece can be moved elsewhere afterwards.
    const auto piece = [&](const char* name, const char* material, Vec3 at, Vec3 scale, PrimitiveType mesh) {
        SceneObject* o = rt.createObject(name, city);
        o->transform().setPosition(at);
        o->transform().setLocalScale(scale);
        auto* r = o->addComponent<MeshRenderer>();
        r->materials = {material};
        r->mesh = mesh;
        return r;
    };
    piece("Street", "materials/city_asphalt", {0, -0.25f, 0}, {200, 0.5f, 200}, PrimitiveType::Box);
    piece("House", "materials/city_roof", {50, 5, 50}, {20, 10, 20}, PrimitiveType::Box);
    // Its top is at 0.02, above the street's at 0, so it would colour the origin if it were
    // painted.
    piece("Dash", "materials/city_line_white", {0, 0.01f, 0}, {30, 0.02f, 0.2f}, PrimitiveType::Box);
    piece("Tree", "materials/city_leaves", {-50, 4, -50}, {6, 4, 6}, PrimitiveType::Sphere);
    // Taken out of the city's tree again. It stands at the origin and reaches higher than the
    // street, so the check there would show roof colour if it still counted.
    piece("Elsewhere", "materials/city_roof", {0, 5, 0}, {1, 1, 1}, PrimitiveType::Box)->object().setParent(nullptr);

    const MapPainter painter = minimap->painter();
    const Image image = painter.paint();
    const auto colourAt = [&](Vec2 world) {
        const Vec2 p = painter.pixelOf(world);
        return image.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Reads the expected colour from the material itself, _MapColor when it has one and _Color
    // otherwise, so a change of colour in the assets does not break the test.
    const auto mapColour = [&](const char* name) {
        MeshRenderer r;
        r.materials = {name};
        const MaterialAsset& m = r.sharedMaterial();
        return bytes(m.hasColor("_MapColor") ? m.getColor("_MapColor") : m.getColor("_Color"));
    };
    EXPECT_EQ(colourAt({50, 50}), mapColour("materials/city_roof"));
    EXPECT_EQ(colourAt({-50, -50}), mapColour("materials/city_leaves"));
    EXPECT_EQ(colourAt({0, 0}), mapColour("materials/city_asphalt"));  // the dash is left out, and so is Elsewhere
    // Bare street with no other piece near, unlike the origin, where the dash lies on top.
    EXPECT_EQ(colourAt({20, -20}), mapColour("materials/city_asphalt"));
}

} // namespace
} // namespace pr
