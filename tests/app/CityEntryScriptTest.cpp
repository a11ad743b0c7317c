// The city reached the way a player reaches it: from the agreement screen
// through the driving home's free roaming, headless on a fixed step, then a
// few seconds of driving by keys. The city must be there with its minimap
// on the car, and the car must have driven along its street.
#include "app/Game.h"
#include "app/HeadlessPlay.h"
#include "app/RunProgram.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/minimap/RoadNetwork.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/ControlLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace pr {
namespace {

constexpr float kStep = 0.02f;
constexpr float kScriptSeconds = 18.5f;
constexpr float kDrivingSeconds = 4.0f;  // from the throttle to the script's end

// The program on a fresh data folder, headless at the fixed step, playing a script of tests/fixtures/app.
struct FreshPlay {
    TempDataFolder data;
    Options options;
    explicit FreshPlay(const std::string& script) : options(headlessPlay(data.dir, script, kStep)) {}
};

TEST(CityEntryScript, FromTheFirstScreenThroughFreeRoamingTheCarDrivesTheCityUnderItsMinimap) {
    FreshPlay play("city_entry.script");
    Game game(play.options);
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

// The first mission from the first screen on: the minimap's route runs
// along the streets from the car to the nearest criminal (or the level's
// destination when there is none), the look-back key turns the view round
// while held, and the distance left follows the car as it drives.
TEST(CityEntryScript, FromTheFirstScreenIntoTheFirstMissionTheMinimapRoutesAlongTheStreetsToItsGoal) {
    FreshPlay play("city_emergency.script");
    Game game(play.options);
    ASSERT_TRUE(game.open());
    Runtime& rt = game.runtime();

    // The script's clock: the city is up and its help card gone by 21 s,
    // the look-back is held from 21 to 21.5 s, the throttle from 21.5 to 24.5 s.
    int frame = 0;
    const auto stepUntil = [&](float seconds) {
        for (; frame * kStep < seconds; ++frame) game.step(kStep);
    };
    stepUntil(20.9f);
    ASSERT_EQ(rt.scenes().activeSceneName(), "Play2") << "level 1 did not open the city";
    const Minimap* minimap = rt.find("Canvas/Minimap")->getComponent<Minimap>();
    const RoadNetwork* roads = minimap->roads ? minimap->roads->getComponent<RoadNetwork>() : nullptr;
    ASSERT_NE(roads, nullptr) << "the minimap has no streets to route along";
    SceneObject* car = rt.findWithTag("Player");
    ASSERT_NE(car, nullptr);
    // A pursuit's route leads to the nearest criminal on the road, else to the level's destination.
    SceneObject* goal = rt.find("Mission/ArrivalLevels/L0");
    ASSERT_NE(goal, nullptr);
    float nearest = INFINITY;
    for (const auto& criminal : rt.find("Mission/Criminals")->children())
        if (criminal->activeInHierarchy() && glm::distance(criminal->transform().position(), car->transform().position()) < nearest) {
            nearest = glm::distance(criminal->transform().position(), car->transform().position());
            goal = criminal.get();
        }

    const std::vector<Vec2> route = minimap->route();
    ASSERT_GE(route.size(), 2u) << "no route on the minimap";
    const Vec3 to = goal->transform().position();
    EXPECT_LT(glm::distance(route.back(), roads->nearestRoadPoint({to.x, to.z})), 2.0f) << "the way leads to " << goal->name;
    for (const Vec2& p : route) EXPECT_TRUE(roads->onRoad(p)) << p.x << ", " << p.y;
    const float before = minimap->distanceLeft();
    EXPECT_GT(before, 50.0f);

    const SceneObject* view = rt.find("ChaseCamera");
    ASSERT_NE(view, nullptr);
    stepUntil(21.3f);
    EXPECT_GT(glm::dot(view->transform().position() - car->transform().position(), car->transform().forward()), 0)
        << "looking back, the view stands in front of the car";
    stepUntil(21.7f);
    EXPECT_LT(glm::dot(view->transform().position() - car->transform().position(), car->transform().forward()), 0);

    stepUntil(25.5f);
    EXPECT_NE(minimap->distanceLeft(), before) << "the distance left follows the car";
}

// The layout editor the way a player reaches it in a drive: pause, settings,
// the layout button. It holds the game still over the running HUD and lets
// it run on when closed.
TEST(CityEntryScript, FromTheFirstScreenADrivesSettingsOpenTheLayoutEditorWhichHoldsTheGameUntilClosed) {
    constexpr float kEditorScriptSeconds = 17.0f;
    FreshPlay play("city_layout_editor.script");
    Game game(play.options);
    ASSERT_TRUE(game.open());
    Runtime& rt = game.runtime();
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < static_cast<int>(kEditorScriptSeconds / kStep); ++frame) game.step(kStep);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("command skipped"), std::string::npos) << err;
    auto onScreen = [&](const std::string& path) {
        const SceneObject* o = rt.find(path);
        return o && o->activeInHierarchy();
    };

    EXPECT_TRUE(LayoutEditor::editing());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(onScreen("MenuCanvas/Pause"));
    EXPECT_TRUE(onScreen("Canvas/DriveControls/Pedals"));
    const std::string close = "Canvas/DriveControls/LayoutEditor/Close";
    ASSERT_TRUE(onScreen(close));
    rt.find(close)->getComponent<ui::Button>()->onClick.invoke();
    game.step(kStep);
    EXPECT_FALSE(LayoutEditor::editing());
    EXPECT_EQ(Time::timeScale(), 1);
}

} // namespace
} // namespace pr
