// A pursuit's bust as the player sees it, in a real (Xvfb) window at
// 1280x720: the police car stands right behind a criminal of pursuit level 1
// whose bar the rammings empty; the next ramming busts it, the game slows to
// a crawl and the explosion burns on the busted car in front of the camera.
#include "app/Game.h"
#include "driving/AIHealth.h"
#include "driving/CriminalCar.h"
#include "driving/LevelManagerCrime.h"
#include "driving/MissionDebugKeys.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kPursuitLevel = 1;

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Fire-bright pixels (white-hot to yellow) within `radius` of a screen point counted from the bottom-left.
int fireAround(const pr::Image& image, glm::vec2 centre, int radius) {
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
            const glm::u8vec4 p = image.pixel(x, image.height() - 1 - y);
            n += p.r > 230 && p.g > 200;
        }
    return n;
}

TEST(MissionBust, TheBustedCarBurnsInSlowMotionInFrontOfTheChaseCamera) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    const fs::path dir = fs::temp_directory_path() / ("mission-bust-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    pr::Options options;
    options.scene = "Play2";
    options.dataDir = dir / "data";
    options.fixedDt = kStep;
    pr::Game game(options);
    ASSERT_TRUE(game.open());
    pr::Prefs::setInt("Mode", 1);
    pr::Prefs::setInt("ArrivalLevelID", kPursuitLevel);
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) ASSERT_TRUE(game.step(kStep));
    };
    // The picture of the next frame, kept in the temporary folder to look at.
    auto shoot = [&](const char* name) {
        const std::string path = (fs::temp_directory_path() / name).string();
        pr::ScreenCapture::request(path);
        EXPECT_TRUE(game.step(kStep));
        return pr::Image::load(path);
    };
    run(2 * kStep);  // the scene loads at the end of the first frame
    LevelManagerCrime* mission = LevelManagerCrime::StaticInstance.get();
    ASSERT_NE(mission, nullptr);
    auto* keys = mission->object().getComponent<MissionDebugKeys>();
    ASSERT_NE(keys, nullptr);

    // The criminals wait braked at their start while their route is off; the police car pulls up behind the first.
    mission->AllWayPoints[kPursuitLevel]->setActive(false);
    CriminalCar* target = pr::findObjectOfType<CriminalCar>();
    ASSERT_NE(target, nullptr);
    pr::SceneObject& car = target->object();
    const pr::Transform& pose = car.transform();
    // The other criminal waits further up the street, out of the picture's way.
    for (CriminalCar* other : pr::findObjectsOfType<CriminalCar>())
        if (other != target) other->transform().setPosition(pose.position() + pose.forward() * 60.0f);
    mission->ReadytoStartMenu();  // the help card read
    mission->playerCar->transform().setPosition(pose.position() - pose.forward() * 16.0f - pose.right() * 3.0f +
                                                pr::Vec3(0, 0.3f, 0));
    mission->playerCar->transform().setRotation(pose.rotation());
    run(1.5f);

    for (int i = 0; i < 3; ++i) {
        keys->RamCriminal();
        run(AIHealth::kBustShowTime + 2.0f);  // past the hit cool-down
    }
    const pr::Vec3 onScreen = pr::Camera::main()->worldToScreenPoint(pose.position() + pr::Vec3(0, 1, 0));
    ASSERT_GT(onScreen.z, 0) << "the criminal is behind the camera";
    const int before = fireAround(shoot("mission_bust_before.png"), glm::vec2(onScreen), 120);

    keys->RamCriminal();
    run(1.0f);
    EXPECT_FLOAT_EQ(pr::Time::timeScale(), AIHealth::kBustTimeScale) << "another criminal still flees";
    EXPECT_EQ(AIHealth::totalCrashes, 1);
    const int after = fireAround(shoot("mission_bust.png"), glm::vec2(onScreen), 120);
    EXPECT_GT(after - before, 150) << "no fireball on the busted car (" << fs::temp_directory_path() / "mission_bust.png" << ")";

    // The slowed 0.4 s end with the car gone and the game at full speed again.
    run(AIHealth::kBustShowTime / AIHealth::kBustTimeScale + 0.5f);
    EXPECT_FALSE(car.activeSelf());
    EXPECT_FLOAT_EQ(pr::Time::timeScale(), 1);
    fs::remove_all(dir);
}

} // namespace
