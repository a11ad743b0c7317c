// The driving city as the police car meets it in free roaming ("Mode" 4),
// headless on a fixed step: the scene opens with the car at the station and
// the minimap on it, and what stands in the city is solid.
#include "app/Game.h"
#include "app/RunProgram.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriveInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace pr {
namespace {

constexpr float kStep = 0.02f;
constexpr int kFreeRoaming = 4;

class CityDriveTest : public ::testing::Test {
protected:
    CityDriveTest() {
        Options options;
        options.headless = true;
        options.scene = "Play2";
        options.fixedDt = kStep;
        options.dataDir = data.dir;
        game = std::make_unique<Game>(options);
        if (!game->open()) return;
        Prefs::setInt("Mode", kFreeRoaming);
        game->step(kStep);  // the scene loads at the end of the first frame
        game->step(kStep);
        car = game->runtime().findWithTag("Player");
    }
    ~CityDriveTest() override { DriveInput::clearAll(); }

    void drive(float seconds, const DriveCommand& command) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            DriveInput::set(this, command);
            game->step(kStep);
        }
        DriveInput::clear(this);
    }

    TempDataFolder data;  // each test its own: the tests run side by side

    std::unique_ptr<Game> game;
    SceneObject* car = nullptr;
};

TEST_F(CityDriveTest, TheCarWaitsAtTheStationWithTheMinimapOnIt) {
    ASSERT_NE(car, nullptr);
    const CarController* controller = car->getComponent<CarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->driver, CarDriver::Player);
    EXPECT_EQ(car->tag, "Player");

    SceneObject* widget = game->runtime().find("Canvas/Minimap");
    ASSERT_NE(widget, nullptr);
    const Minimap* minimap = widget->getComponent<Minimap>();
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(minimap->target.get(), car);
    EXPECT_EQ(minimap->map.get(), game->runtime().find("City"));

    int buildings = 0;
    for (const auto& block : game->runtime().find("City/Blocks")->children())
        for (const auto& o : block->children())
            buildings += o->tag == "obstacle" && o->getComponent<BoxCollider>() && o->name.starts_with("Building");
    EXPECT_GE(buildings, 150);
}

TEST_F(CityDriveTest, ACarDrivenAtABuildingStopsAtItsWall) {
    ASSERT_NE(car, nullptr);
    // The police station stands north of the car's street: turn the car to
    // face it across the pavement and floor the throttle.
    SceneObject* station = game->runtime().find("City/Blocks/BlockD4/PoliceStation");
    ASSERT_NE(station, nullptr);
    const BoxCollider* wall = station->getComponent<BoxCollider>();
    const float southWall = station->transform().position().z - wall->size.z / 2;
    const Vec3 start = car->transform().position();
    car->transform().setPosition({station->transform().position().x, start.y, southWall - 30});
    car->transform().setEulerAngles({0, 0, 0});
    drive(6, {.throttle = 1});

    const Vec3 at = car->transform().position();
    EXPECT_LT(at.z, southWall) << "the car went into the building";
    EXPECT_GT(at.z, southWall - 6) << "the car never reached the wall";
    EXPECT_GT(car->transform().up().y, 0.8f) << "the car did not stay on its wheels";
}

} // namespace
} // namespace pr
