// The police car and the bus driven through the city "Play2" by input
// scripts, headless at the fixed step, the way a player drives them: keys
// for the police car around a block, the on-screen steering wheel for the bus.
#include "app/Game.h"
#include "app/RunProgram.h"

#include "platform/core/Runtime.h"
#include "platform/vehicle/CarController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pr {
namespace {

constexpr float kStep = 0.02f;

// A fresh data folder with the stored choices the script's drive starts from.
struct DataFolder {
    std::filesystem::path dir;
    explicit DataFolder(const std::vector<std::pair<std::string, int>>& prefs) {
        std::string name = (std::filesystem::temp_directory_path() / "precinct-drive-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
        dir = name;
        for (const auto& [key, value] : prefs)
            runProgram("--data-dir " + dir.string() + " prefs set " + key + " " + std::to_string(value));
    }
    ~DataFolder() { std::filesystem::remove_all(dir); }
};

// What the car did while the script drove it.
struct Drive {
    Vec3 start{0}, end{0};
    float travelled = 0;
    float lowestUp = 1;  // the smallest up.y of the body: 1 upright, 0 on its side
    float fastest = 0;
    float mostSteer = 0, lastSteer = 0;  // the steering command, -1..1
};

// The car the player drives: the active one tagged "Player" (the stored "CarID" picks it).
// Without traffic the drive is the car's alone: a key script timed to the
// hundredth of a second cannot also dodge traffic that follows its own rules.
enum class Traffic { Driving, Away };
Drive playScript(const std::string& script, const DataFolder& data, float seconds, Traffic traffic = Traffic::Driving) {
    Options options;
    options.headless = true;
    options.fixedDt = kStep;
    options.scene = "Play2";
    options.dataDir = data.dir;
    options.script = std::string(PRECINCT_FIXTURES_DIR) + "/vehicle/" + script;
    Game game(options);
    EXPECT_TRUE(game.open());
    Drive drive;
    SceneObject* car = nullptr;
    Vec3 last{0};
    const bool trace = std::getenv("DRIVE_TRACE") != nullptr;
    for (int frame = 0; frame * kStep < seconds; ++frame) {
        game.step(kStep);
        if (!car) {
            car = game.runtime().findWithTag("Player");
            if (!car) continue;
            if (SceneObject* zones = game.runtime().find("TrafficZones"); zones && traffic == Traffic::Away)
                zones->setActive(false);
            drive.start = last = car->transform().position();
        }
        const Vec3 now = car->transform().position();
        drive.travelled += glm::distance(now, last);
        last = now;
        drive.lowestUp = std::min(drive.lowestUp, car->transform().up().y);
        if (auto* c = car->getComponent<CarController>()) {
            drive.fastest = std::max(drive.fastest, c->speedKmh());
            drive.lastSteer = c->command().steer;
            drive.mostSteer = std::max(drive.mostSteer, std::abs(drive.lastSteer));
            if (trace && frame % 25 == 0)
                std::printf("t=%.1f pos=(%.1f, %.1f) v=%.0f yaw=%.0f\n", frame * kStep, now.x, now.z, c->speedKmh(),
                            car->transform().eulerAngles().y);
        }
    }
    EXPECT_NE(car, nullptr) << "no player's car in the scene";
    drive.end = last;
    return drive;
}

TEST(DriveScript, ThePoliceCarGoesRoundABlockByKeysAndComesBackUpright) {
    DataFolder data({{"Mode", 4}, {"CarID", 0}});
    const Drive d = playScript("police_block.script", data, 80, Traffic::Away);
    // Round block D4 in the inner lanes: about 650 m of road.
    EXPECT_GT(d.travelled, 600);
    EXPECT_LT(d.travelled, 800);
    EXPECT_LT(glm::distance(d.start, d.end), 25) << "ended at " << d.end.x << ", " << d.end.z;
    EXPECT_GT(d.lowestUp, 0.9f);
}

TEST(DriveScript, TheBusTurnsIntoAvenueDByTheOnScreenWheelAndItSpringsBack) {
    DataFolder data({{"Mode", 4}, {"CarID", 1}, {"BusBuy", 1}, {"controll", 2}});
    const Drive d = playScript("bus_wheel.script", data, 24);
    EXPECT_GT(d.travelled, 100);
    EXPECT_LE(d.fastest, 95.5f) << "the bus's top speed";
    // Down street 4 to avenue D (x 0 to 7 northbound), then north up it.
    EXPECT_GT(d.end.x, 0);
    EXPECT_LT(d.end.x, 10);
    EXPECT_GT(d.end.z, 40);
    EXPECT_GT(d.lowestUp, 0.9f);
    EXPECT_GT(d.mostSteer, 0.3f) << "the wheel steered";
    EXPECT_FLOAT_EQ(d.lastSteer, 0) << "let go, it sprang back";
}

} // namespace
} // namespace pr
