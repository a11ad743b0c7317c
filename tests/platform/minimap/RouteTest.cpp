// The way along the roads of a grid city, and the minimap's route to the
// nearest goal with the distance left.
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/minimap/RoadNetwork.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

// Three avenues and three streets, 100 m apart, north-east of the origin.
void lay(RoadNetwork& roads) {
    // Columns are the x of the roads running north, rows the y of those running east. A road
    // reaches 8 m to each side of its centre line, so (50, 7) is on one and (50, 50) is not.
    roads.columns = {0, 100, 200};
    roads.rows = {0, 100, 200};
    roads.halfWidth = 8;
}

// Every point of the way, and every metre between them, is on a road.
void expectOnRoads(const RoadNetwork& roads, const std::vector<Vec2>& way) {
    for (size_t i = 1; i < way.size(); ++i) {
        const float length = glm::distance(way[i - 1], way[i]);
        // Samples each piece at 1 m steps. The max() below keeps a piece of zero length, as in a
        // route that ends where it starts, from dividing by zero. A failed ASSERT leaves this
        // helper, not the test that called it.
        for (float s = 0; s <= length; s += 1)
            ASSERT_TRUE(roads.onRoad(way[i - 1] + (way[i] - way[i - 1]) * (s / std::max(length, 1e-3f))))
                << "piece " << i;
    }
}

TEST(RoadNetworkTest, RoutesRunAlongTheRoadsTheShortestWay) {
    RoadNetwork roads;
    lay(roads);
    struct Case {
        const char* what;
        Vec2 from, to;
        float length;
    };
    // Lengths are measured between the nearest road points, not the given ones. From (30, 40) the
    // column at x = 0 is nearest, so the way starts at (0, 40) and runs 40 down, 200 across and 40
    // up: 280. Round by the row at 100 it would be 320. The points outside the city are pulled to
    // (0, 0) and (100, 200), which gives 300.
    const Case cases[] = {
        {"along one stretch", {10, 0}, {90, 0}, 80},
        {"along one street", {10, 0}, {190, 0}, 180},
        {"round one corner", {0, 50}, {50, 0}, 100},
        {"across the grid", {0, 50}, {200, 150}, 300},
        {"from off the road: to the nearest road first", {30, 40}, {200, 40}, 280},
        {"from outside the city", {-80, -60}, {100, 230}, 300},
        {"to where it starts", {100, 60}, {100, 60}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> way = roads.route(c.from, c.to);
        // Even the route of length 0 has a start and an end point, so front() and back() can be
        // read.
        ASSERT_GE(way.size(), 2u) << c.what;
        EXPECT_NEAR(RoadNetwork::length(way), c.length, 1e-3f) << c.what;
        EXPECT_EQ(way.front(), roads.nearestRoadPoint(c.from)) << c.what;
        EXPECT_EQ(way.back(), roads.nearestRoadPoint(c.to)) << c.what;
        expectOnRoads(roads, way);
    }
    EXPECT_FALSE(roads.onRoad({50, 50}));
    EXPECT_TRUE(roads.onRoad({50, 7}));
    EXPECT_TRUE(RoadNetwork().route({0, 0}, {10, 10}).empty()) << "no roads, no way";
}

class MinimapRouteTest : public ::testing::Test {
protected:
    MinimapRouteTest() {
        // Comes before the minimap is made, because the minimap reads the player's settings when
        // it is enabled.
        Prefs::use(&store);
        rt.scenes().createScene("City");
        SceneObject* city = rt.createObject("Roads");
        lay(*city->addComponent<RoadNetwork>());
        car = rt.createObject("Car");
        minimap = rt.createObject("Minimap")->addComponent<Minimap>();
        minimap->target = car;
        minimap->roads = city;
    }
    // Takes the store out while it still exists; the members are destroyed after this body has
    // run.
    ~MinimapRouteTest() override { Prefs::use(nullptr); }

    // The rank decides before distance does: goals of rank 2 are followed first, and rank 1 has
    // its turn when none of them is left.
    MinimapMarker* goal(const char* name, Vec3 at, int rank = 2) {
        SceneObject* o = rt.createObject(name);
        o->transform().setPosition(at);
        MinimapMarker* m = o->addComponent<MinimapMarker>();
        m->routeGoal = rank;
        return m;
    }

    // Declared before the runtime, so it is destroyed after it and outlives the objects that may
    // read it.
    PrefStore store;
    Runtime rt{PRECINCT_CONTENT_DIR};
    SceneObject* car = nullptr;
    Minimap* minimap = nullptr;
};

TEST_F(MinimapRouteTest, TheRouteLeadsToTheNearestCriminalThenTheDestinationAndShortensAsTheCarDrivesIt) {
    rt.createObject("Station")->addComponent<MinimapMarker>();  // no goal: never routed to
    goal("Destination", {0, 0, 40}, 1);                          // nearer, but a pursuit chases first
    goal("Far criminal", {200, 0, 200});
    MinimapMarker* near = goal("Near criminal", {200, 0, 100});
    car->transform().setPosition({0, 0, 20});
    rt.frame(0.02f);
    ASSERT_FALSE(minimap->route().empty());
    EXPECT_EQ(minimap->route().back(), Vec2(200, 100));
    // From (0, 20) to (200, 100) is 80 north and 200 east. The far criminal would be 380 away, and
    // the destination, though just 20 away, has the lower rank.
    EXPECT_NEAR(minimap->distanceLeft(), 280, 1e-3f);

    // Along the way itself, a few metres a frame: every reading is shorter than the last.
    const std::vector<Vec2> way = minimap->route();
    float last = minimap->distanceLeft();
    // Drives a copy of the first route, because the minimap works out a new one each frame. Steps
    // start at 5, so the car moves every time and the distance must strictly fall, also round the
    // corners.
    for (size_t i = 1; i < way.size(); ++i)
        for (float s = 5; s <= glm::distance(way[i - 1], way[i]); s += 5) {
            const Vec2 p = way[i - 1] + glm::normalize(way[i] - way[i - 1]) * s;
            car->transform().setPosition({p.x, 0, p.y});
            rt.frame(0.02f);
            expectOnRoads(*minimap->roads->getComponent<RoadNetwork>(), minimap->route());
            EXPECT_LT(minimap->distanceLeft(), last) << "at " << p.x << ", " << p.y;
            last = minimap->distanceLeft();
        }
    EXPECT_LT(last, 1.0f);

    // Every criminal caught (its mark removed), the way leads to the destination.
    near->setEnabled(false);
    rt.find("Far criminal")->getComponent<MinimapMarker>()->setEnabled(false);
    // The goal is chosen again during a frame, so switching the markers off has no effect on the
    // route before this call.
    rt.frame(0.02f);
    EXPECT_EQ(minimap->route().back(), Vec2(0, 40));
}

TEST_F(MinimapRouteTest, NorthUpIsThePlayersChoiceAndTheViewWidensWithSpeed) {
    car->transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(minimap->viewYaw(), 90, 1e-3f);
    store.setInt(Minimap::NorthUpKey, 1);
    // The setting is read on enabling, so the minimap is switched off and on again to pick it up.
    // The car still faces east, yet the view's yaw is now 0.
    minimap->setEnabled(false);
    minimap->setEnabled(true);
    EXPECT_NEAR(minimap->viewYaw(), 0, 1e-3f);

    minimap->range = 100;
    rt.frame(0.02f);
    EXPECT_NEAR(minimap->viewRange(), 100, 1e-3f) << "standing: the set range";
    // 0.8 m in 0.02 s is 40 m/s. The speed comes from how far the car moves between frames, and
    // 200 frames, or 4 s, give the view time to widen to its full range times zoomOut.
    for (int i = 0; i < 200; ++i) {  // 40 m/s east, 144 km/h
        car->transform().translate({0.8f, 0, 0});
        rt.frame(0.02f);
    }
    EXPECT_NEAR(minimap->viewRange(), 100 * minimap->zoomOut, 1.0f);
}

} // namespace
} // namespace pr
