// The city reached the way a player reaches it: from the agreement screen
// through the driving home's free roaming, headless on a fixed step, then a
// few seconds of driving by keys. The city must be there with its minimap
// on the car, and the car must have driven along its street.
#include "app/Game.h"
#include "app/RunProgram.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace pr {
namespace {

constexpr float kStep = 0.02f;
constexpr float kScriptSeconds = 18.5f;
constexpr float kDrivingSeconds = 4.0f;  // from the throttle to the script's end

TEST(CityEntryScript, FromTheFirstScreenThroughFreeRoamingTheCarDrivesTheCityUnderItsMinimap) {
    const TempDataFolder data;
    Options options;
    options.headless = true;
    options.fixedDt = kStep;
    options.dataDir = data.dir;
    options.script = PRECINCT_FIXTURES_DIR "/app/city_entry.script";
    Game game(options);
    ASSERT_TRUE(game.open());
    Runtime& rt = game.runtime();

    Vec3 start{0.0f};
    SceneObject* car = nullptr;
    const int drivingFrom = static_cast<int>((kScriptSeconds - kDrivingSeconds) / kStep);
    for (int frame = 0; frame < static_cast<int>(kScriptSeconds / kStep); ++frame) {
        game.step(kStep);
        if (frame == drivingFrom) {
            ASSERT_EQ(rt.scenes().activeSceneName(), "Play2") << "free roaming did not open the city";
            car = rt.findWithTag("Player");
            ASSERT_NE(car, nullptr);
            start = car->transform().position();
        }
    }
    ASSERT_NE(car, nullptr);

    SceneObject* widget = rt.find("Canvas/Minimap");
    ASSERT_NE(widget, nullptr) << "no minimap on the HUD";
    const Minimap* minimap = widget->getComponent<Minimap>();
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(minimap->target.get(), car);
    const MinimapMarker* arrow = car->getComponent<MinimapMarker>();
    ASSERT_NE(arrow, nullptr);
    const auto& shown = MinimapMarker::shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), arrow), shown.end());
    EXPECT_LT(glm::length(*minimap->markerOffset(*arrow)), 1e-3f) << "the car's arrow is not in the middle";

    // West along street 4 from the station, in the kerb-side lane.
    const Vec3 end = car->transform().position();
    EXPECT_LT(end.x, start.x - 15.0f) << "the car did not drive west";
    EXPECT_NEAR(end.z, start.z, 2.0f) << "the car left its lane";
    EXPECT_GT(car->transform().up().y, 0.9f);
}

} // namespace
} // namespace pr
