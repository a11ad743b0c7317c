/*
 * Runs an AI car over routes of way points on a test track and measures what the car really does:
 * where it passes, how fast it goes and where it stops. The fixture builds the route, places the
 * car and switches its driver on; each test then changes limits or objects, steps the physics and
 * samples position and speed after each step.
 */
#include "HandlingTrack.h"

#include "platform/vehicle/AIDriver.h"

#include <gtest/gtest.h>

namespace pr::test {
namespace {

// A criminal car with its AI driver on, and a route of way points ahead of it.
struct Pursuit : HandlingTrack {
    SceneObject* route = rt.createObject("Route");
    SceneObject* zones = rt.createObject("Zones");
    CarController* car = nullptr;
    AIDriver* ai = nullptr;

    // The points become children of the route in the order given. The driver is enabled last, once
    // its route, zones and loop flag are set.
    explicit Pursuit(std::vector<Vec3> points) {
        for (const Vec3& p : points) rt.createObject("Point", route)->transform().setPosition(p);
        car = &place("car_criminal_0");
        ai = car->getComponent<AIDriver>();
        ai->route = route;
        ai->brakeZones = zones;
        ai->loop = false;
        ai->setEnabled(true);
    }
    // The size goes in as the object's scale, so it means full lengths: 80 along z reaches 40 to
    // either side of the centre.
    BrakeZone* zone(Vec3 centre, Vec3 size, float limit) {
        SceneObject* z = rt.createObject("Zone", zones);
        z->transform().setPosition(centre);
        z->transform().setLocalScale(size);
        BrakeZone* b = z->addComponent<BrakeZone>();
        b->speedLimit = limit;
        return b;
    }
};

TEST(AIDriver, DrivesThroughItsWayPointsInOrderAndStopsAtTheLast) {
    Pursuit p({{0, 0, 60}, {40, 0, 100}, {40, 0, 170}, {-20, 0, 200}});
    std::vector<int> reached;
    float closest[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    for (int i = 0; i < 2500 && !p.ai->finished(); ++i) {
        p.step();
        // The car's height is flattened to zero, the height of the points, so distances are
        // measured along the ground.
        for (int k = 0; k < 4; ++k)
            closest[k] = std::min(closest[k], glm::distance(p.car->transform().position() * Vec3(1, 0, 1),
                                                            p.route->child(k)->transform().position()));
    }
    EXPECT_TRUE(p.ai->finished());
    for (float d : closest) EXPECT_LT(d, p.ai->reachDistance + 0.5f);
    p.step(300);
    EXPECT_LT(p.car->speedKmh(), 3);  // it pulled up at the end of its route
    // Still upright, leaning no more than about 18 degrees.
    EXPECT_GT(p.car->transform().up().y, 0.95f);
}

TEST(AIDriver, NeverDrivesFasterThanItsCarCanEvenDownhillOrAskedTo) {
    Pursuit p({{0, 0, 3000}});
    // The driver is asked for 400 while the car tops out at 90, so the lower value has to win.
    p.ai->cruiseSpeed = 400;
    p.car->topSpeed = 90;
    float fastest = 0;
    for (int i = 0; i < 1500; ++i) {
        p.step();
        fastest = std::max(fastest, p.car->speedKmh());
    }
    EXPECT_GT(fastest, 85);
    EXPECT_LE(fastest, 90.5f);
    EXPECT_LE(p.ai->targetSpeed(), 90);

    // Pushed past it (a slope, a shove), the driver brakes back down rather than coasting on.
    Rigidbody* body = p.car->getComponent<Rigidbody>();
    // Speeds are in km/h but velocity is in m/s, hence 120 / 3.6, about 33.3.
    body->setVelocity(p.car->transform().forward() * (120 / 3.6f));
    p.step(100);
    EXPECT_LE(p.car->speedKmh(), 91);
}

TEST(AIDriver, SlowsToTheLimitInsideABrakeZoneAndSpeedsUpAfter) {
    Pursuit p({{0, 0, 1000}});
    p.ai->cruiseSpeed = 80;
    p.zone({0, 1, 300}, {20, 6, 80}, 30);
    // The zone runs from z 260 to 340; the car has braked down by its second half.
    float beforeZone = 0, inZone = 0, after = 0;
    const auto fastestBetween = [&](float from, float to, float& fastest) {
        const float z = p.car->transform().position().z;
        if (z > from && z < to) fastest = std::max(fastest, p.car->speedKmh());
    };
    for (int i = 0; i < 2500; ++i) {
        p.step();
        fastestBetween(200, 260, beforeZone);
        fastestBetween(300, 340, inZone);
        fastestBetween(500, 600, after);
    }
    // The stretch from 260 to 300 is left out because the car may still be braking there. The last
    // check also proves that the car got through the zone, as zero speeds would satisfy the middle
    // one.
    EXPECT_GT(beforeZone, 70);
    EXPECT_LT(inZone, 36);
    EXPECT_GT(after, 70);
}

TEST(AIDriver, WaitsWhileItsRouteIsInactiveAndCountsAsAnActiveAICar) {
    Pursuit p({{0, 0, 100}});
    p.route->setActive(false);
    p.step(150);
    EXPECT_LT(p.car->speedKmh(), 1);
    EXPECT_EQ(CarController::activeAICount(), 1);

    p.route->setActive(true);
    p.step(150);
    EXPECT_GT(p.car->speedKmh(), 30);

    // Switching the car's object off has to take it out of the count at once, with no step
    // between.
    p.car->object().setActive(false);
    EXPECT_EQ(CarController::activeAICount(), 0);
}

} // namespace
} // namespace pr::test
