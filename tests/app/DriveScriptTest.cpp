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
};

// The car the player drives: the active one tagged "Player" (the stored "CarID" picks it).
Drive playScript(const std::string& script, const DataFolder& data, float seconds) {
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
            drive.start = last = car->transform().position();
        }
        const Vec3 now = car->transform().position();
        drive.travelled += glm::distance(now, last);
        last = now;
        drive.lowestUp = std::min(drive.lowestUp, car->transform().up().y);
        if (auto* c = car->getComponent<CarController>()) {
            drive.fastest = std::max(drive.fastest, c->speedKmh());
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
    const Drive d = playScript("police_block.script", data, 80);
    // Round block D4: about 690 m of road.
    EXPECT_GT(d.travelled, 600);
    EXPECT_LT(d.travelled, 800);
    EXPECT_LT(glm::distance(d.start, d.end), 25) << "ended at " << d.end.x << ", " << d.end.z;
    EXPECT_GT(d.lowestUp, 0.9f);
}

} // namespace
} // namespace pr
