// The chase camera's choices and views: three distances, looking back,
// the rear view while reversing, the shake toggle and walls behind the car.
#include "PlayerTrack.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/ChaseCamera.h"

#include <gtest/gtest.h>

namespace pr::test {
namespace {

// A player's car with a chase camera behind it, run until the view has settled.
struct Chase : PlayerTrack {
    CarController* car = nullptr;
    ChaseCamera* camera = nullptr;

    explicit Chase(std::vector<std::pair<std::string, int>> options = {}, const std::string& carName = "car_police") {
        // Options are stored before the car and camera exist, so whatever they read on starting
        // already holds the test's choice.
        for (const auto& [key, value] : options) store.setInt(key, value);
        car = &placePlayer(carName);
        camera = rt.createObject("Camera")->addComponent<ChaseCamera>();
        camera->target = &car->object();
        step(50);
    }

    Vec3 fromCar() const { return camera->transform().position() - car->transform().position(); }
    // The camera's offset along the car's nose in metres: negative behind the car, positive in
    // front of it.
    float ahead() const { return glm::dot(fromCar(), car->transform().forward()); }
    bool facesBack() const { return glm::dot(camera->transform().forward(), car->transform().forward()) < 0; }
};

TEST(ChaseCameraTest, ThreeDistancesNearMiddleAndFar) {
    float behind[3];
    for (int choice = 0; choice < 3; ++choice) {
        Chase t({{"DriveChaseDistance", choice}});
        behind[choice] = -t.ahead();
    }
    EXPECT_LT(behind[0], behind[1]);
    EXPECT_LT(behind[1], behind[2]);
    // No option is stored here, so this camera's distance is the default that choice 1 has to
    // match.
    Chase middle;
    EXPECT_NEAR(behind[1], middle.camera->distance, 0.5f) << "no choice stored: the middle";
}

TEST(ChaseCameraTest, ALongerAndTallerCarIsFollowedFartherBackAndHigher) {
    Chase police;
    Chase bus({}, "car_bus");
    EXPECT_GT(-bus.ahead(), -police.ahead() + 3) << "clear of the bus's tail";
    EXPECT_GT(bus.fromCar().y, police.fromCar().y + 1);
}

TEST(ChaseCameraTest, LookBackShowsWhatIsBehindAtOnceAndReversingTurnsTheViewRound) {
    Chase t;
    ASSERT_LT(t.ahead(), 0);
    t.input.keyDown(Key::B);
    // One step is all the view gets, so a camera that swung round gradually would fail.
    t.step();
    EXPECT_GT(t.ahead(), 0) << "in front of the car";
    EXPECT_TRUE(t.facesBack());
    t.input.keyUp(Key::B);
    t.step();
    EXPECT_LT(t.ahead(), 0);
    EXPECT_FALSE(t.facesBack());

    t.input.keyDown(Key::Down);  // held at a standstill: reverse
    t.step(150);
    // Asserted first: the checks on the view mean nothing unless the car is really rolling
    // backwards.
    ASSERT_LT(t.car->forwardSpeed(), -2);
    EXPECT_GT(t.ahead(), 0) << "reversing: looking the way the car goes";
    EXPECT_TRUE(t.facesBack());
}

TEST(ChaseCameraTest, ACrashShakesTheViewOnlyWhenShakeIsOn) {
    // Two runs differ only in the shake option, so the ordinary following motion cancels out when
    // their paths are compared and what remains is the shake.
    std::vector<Vec3> path[2];
    for (int shake = 0; shake < 2; ++shake) {
        Chase t({{"DriveCameraShake", shake}});
        Rigidbody* body = t.car->getComponent<Rigidbody>();
        body->setVelocity(t.car->transform().forward() * 20.0f);
        t.step();
        // Dropping from 20 m/s to nothing within a step stands for the crash; no real wall is
        // needed.
        body->setVelocity(Vec3(0));  // a wall, all at once
        for (int i = 0; i < 10; ++i) {
            t.step();
            path[shake].push_back(t.camera->transform().position());
        }
    }
    float apart = 0;
    // The largest gap over ten frames counts, because a shake may pass through zero in any single
    // one.
    for (int i = 0; i < 10; ++i) apart = std::max(apart, glm::distance(path[0][i], path[1][i]));
    EXPECT_GT(apart, 0.05f);
}

TEST(ChaseCameraTest, AWallRightBehindTheCarNeverPutsTheViewInsideIt) {
    Chase t;
    SceneObject* wall = t.rt.createObject("Wall");
    // The centre is 3.5 m behind the car and the wall is 2 m deep, so its near face is 2.5 m
    // behind, the limit checked below. Raising it by 5, half its height, puts its foot level with
    // the car's position.
    wall->transform().setPosition(t.car->transform().position() - t.car->transform().forward() * 3.5f + Vec3(0, 5, 0));
    wall->addComponent<BoxCollider>()->size = {30, 10, 2};
    t.step(60);
    const Vec3 local = t.camera->transform().position() - wall->transform().position();
    // Half the wall's size on each axis. The wall is never turned, so the world offset can be
    // compared directly.
    const bool inside = std::abs(local.x) < 15 && std::abs(local.y) < 5 && std::abs(local.z) < 1;
    EXPECT_FALSE(inside) << "camera at " << local.x << ", " << local.y << ", " << local.z << " from the wall's centre";
    EXPECT_GT(t.ahead(), -2.5f) << "between the car and the wall, or over the car";
}

} // namespace
} // namespace pr::test
