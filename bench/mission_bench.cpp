// A pursuit in "Play2": pursuit level 9 with all five criminals fleeing
// along its route, every traffic zone live (30 traffic cars on their road
// paths with their sensors), pedestrians and the city's movers, and the
// player's car chasing along the route by its AI driver. Printed: the cost
// of a headless frame (one thread: the game runs on the main thread only)
// beside bare Bullet stepping as many cars, and the frame time at 1280x720
// in a window (under Xvfb here) beside a bare window that only clears, as
// medians and 99th percentiles of the same run.
#include "BareBulletCars.h"
#include "JsonLine.h"
#include "WindowFloor.h"

#include "app/Game.h"
#include "driving/AICarScript.h"
#include "driving/AIHealth.h"
#include "driving/FinishLine.h"
#include "driving/LevelManagerCrime.h"
#include "driving/MissionDebugKeys.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/services/DeviceServices.h"
#include "platform/vehicle/AIDriver.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr float kStep = 0.02f;
constexpr int kWarmFrames = 150;
constexpr int kFrames = 600;
constexpr int kPursuitLevel = 9;  // four criminals by the level, the fifth added here

// The situation measured; false (with the reason in the state) when it cannot be set up.
struct Pursuit {
    pr::Game game;
    pr::Runtime* rt = nullptr;

    explicit Pursuit(bool headless) : game(options(headless)) {}

    static pr::Options options(bool headless) {
        pr::DeviceServices::setVSyncCount(0);
        pr::Options o;
        o.headless = headless;
        o.scene = "Play2";
        o.fixedDt = kStep;
        o.dataDir = fs::temp_directory_path() / "precinct-mission-bench";
        fs::remove_all(o.dataDir);
        return o;
    }

    bool open(benchmark::State& state) {
        if (!game.open()) {
            state.SkipWithError("the game did not open (a window needs xvfb-run)");
            return false;
        }
        pr::Prefs::setInt("Mode", 1);
        pr::Prefs::setInt("ArrivalLevelID", kPursuitLevel);
        game.step(kStep);  // the first scene loads at the end of the first frame
        game.step(kStep);
        rt = &game.runtime();
        LevelManagerCrime* mission = LevelManagerCrime::StaticInstance.get();
        if (!mission || !mission->finishlineObj) {
            state.SkipWithError("Play2 has no mission controller with its finish line");
            return false;
        }
        // Every zone live whatever the distance, and a clock that does not run out during the run.
        for (const auto& zone : mission->carAIZone1) zone->setActive(true);
        mission->carAIZone1.clear();
        mission->finishlineObj->minutes = 60;
        addFifthCriminal(*mission);
        if (auto* keys = mission->object().getComponent<MissionDebugKeys>()) keys->DriveToDestination();
        for (int i = 0; i < kWarmFrames; ++i) game.step(kStep);
        return true;
    }

    // The level places four; the one left waiting follows the last of them on the same route.
    static void addFifthCriminal(LevelManagerCrime& mission) {
        pr::SceneObject* leader = nullptr;
        for (const auto& car : mission.AIChiefCars)
            if (car->activeSelf()) leader = car.get();
        for (const auto& car : mission.AIChiefCars) {
            if (car->activeSelf() || !leader) continue;
            car->transform().setPosition(leader->transform().position() - leader->transform().forward() * 9.0f);
            car->transform().setRotation(leader->transform().rotation());
            auto* driver = car->getComponent<pr::AIDriver>();
            driver->route = leader->getComponent<pr::AIDriver>()->route;
            driver->brakeZones = leader->getComponent<pr::AIDriver>()->brakeZones;
            car->setActive(true);
        }
    }

    void report(benchmark::State& state) const {
        int traffic = 0, criminals = 0;
        for (AICarScript* car : rt->findObjectsOfType<AICarScript>()) traffic += car->isActiveAndEnabled();
        for (pr::AIDriver* driver : rt->findObjectsOfType<pr::AIDriver>())
            criminals += driver->isActiveAndEnabled() && driver->object().compareTag("AI");
        state.counters["traffic_cars"] = traffic;
        state.counters["criminals"] = criminals;
        state.counters["time_scale"] = pr::Time::timeScale();
    }
};

void BM_PursuitFrameHeadless(benchmark::State& state) {
    Pursuit pursuit(true);
    if (!pursuit.open(state)) return;
    bench::FrameTimes frames;
    double sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const bench::Clock::time_point start = bench::Clock::now();
            pursuit.game.step(kStep);
            const double ms = bench::millisecondsSince(start);
            frames.add(ms);
            sum += ms;
        }
    }
    frames.report(state, "frame");
    state.counters["frame_mean_ms"] = sum / frames.count();
    pursuit.report(state);
}

void BM_BareBulletFloor36Cars(benchmark::State& state) {
    bench::BareBulletCars cars(36);  // the player's car, five criminals, thirty traffic cars
    for (int i = 0; i < kWarmFrames; ++i) cars.step();
    bench::FrameTimes frames;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const bench::Clock::time_point start = bench::Clock::now();
            cars.step();
            frames.add(bench::millisecondsSince(start));
        }
    }
    frames.report(state, "step");
    state.counters["cars"] = cars.count();
}

void BM_PursuitWindowed1280x720(benchmark::State& state) {
    Pursuit pursuit(false);
    if (!pursuit.open(state)) return;
    bench::FrameTimes frames, runtime, present;
    int drawCalls = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            pursuit.game.step(kStep);
            const pr::Game::FrameTiming& t = pursuit.game.lastFrameTiming();
            frames.add(t.frame + t.present);
            runtime.add(t.frame);
            present.add(t.present);
            drawCalls = std::max(drawCalls, pursuit.game.renderer()->lastFrameStats().drawCalls);
        }
    }
    // Where the frame goes: the runtime's frame (game code, 3D and UI submission) and the present.
    frames.report(state, "frame");
    runtime.report(state, "runtime");
    present.report(state, "present");
    state.counters["draw_calls_max"] = drawCalls;
    pursuit.report(state);
}

void BM_BareWindowClear1280x720(benchmark::State& state) {
    bench::FrameTimes frames;
    for (auto _ : state) frames = bench::bareWindowFrames(kFrames);
    if (frames.count() == 0) state.SkipWithError("no display (run under xvfb-run)");
    frames.report(state, "frame");
}

} // namespace

BENCHMARK(BM_PursuitFrameHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBulletFloor36Cars)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PursuitWindowed1280x720)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowClear1280x720)->Iterations(1)->Unit(benchmark::kMillisecond);

PRECINCT_BENCH_MAIN();
