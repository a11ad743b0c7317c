// The driving city "Play2": how long the scene takes to load with its
// mission content (headless, against loading an empty scene), and the frame
// time at 1280x720 in a window, in free roaming, while the police car drives
// down the downtown street between the
// tallest blocks (against a bare window that only clears the screen), with
// the draw calls of those frames. Frame times are medians and 99th
// percentiles of the runtime's frame plus the present. Needs a display for
// the windowed figures (Xvfb will do); the machine's other load shows in
// them, so compare the city with its floor from the same run.
#include "JsonLine.h"

#include "app/Game.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/DeviceServices.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriveInput.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kDriveFrames = 480;
// Street 4 runs east through the downtown blocks; the car keeps to the
// kerb-side lane of the eastbound traffic at a town speed.
constexpr float kStreetStartX = -330.0f;
constexpr float kLaneZ = -5.25f;
constexpr float kCruiseKmh = 45.0f;
constexpr int kFreeRoaming = 4;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double total(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum;
}

void reportFrames(benchmark::State& state, const std::vector<double>& frames) {
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
    state.counters["frames"] = static_cast<double>(frames.size());
}

// ------------------------------------------------------------ loading

void timeLoads(benchmark::State& state, pr::Runtime& rt, const std::string& scene) {
    rt.scenes().loadBuildList();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        rt.scenes().load(scene);
        rt.frame(kStep);  // the load completes at the frame's end, with every object's start
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
        if (rt.scenes().activeSceneName() != scene) {
            state.SkipWithError("the scene did not load");
            return;
        }
    }
    int objects = 0;
    rt.forEachObject([&](pr::SceneObject&) { ++objects; }, true);
    state.counters["objects"] = objects;
}

void BM_LoadPlay2(benchmark::State& state) {
    pr::Runtime rt(PRECINCT_CONTENT_DIR);
    timeLoads(state, rt, "Play2");
}

// The floor: the same load of a scene with nothing in it.
void BM_LoadEmptyScene(benchmark::State& state) {
    const fs::path content = fs::temp_directory_path() / "precinct-city-bench-empty";
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "build.json") << R"({ "scenes": ["Empty"] })";
    std::ofstream(content / "scenes" / "Empty.json") << R"({ "objects": [] })";
    pr::Runtime rt(content.string());
    timeLoads(state, rt, "Empty");
}

// ------------------------------------------------------------ driving

// Steers back to the lane and holds the cruising speed.
pr::DriveCommand keepLane(const pr::CarController& car) {
    const pr::Transform& t = car.transform();
    const float drift = t.position().z - kLaneZ;  // heading east, +z is the left
    pr::DriveCommand c;
    c.steer = std::clamp(0.12f * drift + 2.0f * t.forward().z, -1.0f, 1.0f);
    c.throttle = car.speedKmh() < kCruiseKmh ? 1.0f : 0.0f;
    return c;
}

void BM_DowntownDriveWindowed1280x720(benchmark::State& state) {
    pr::DeviceServices::setVSyncCount(0);
    pr::Options options;
    options.scene = "Play2";
    options.fixedDt = kStep;
    options.dataDir = fs::temp_directory_path() / "precinct-city-bench";
    fs::remove_all(options.dataDir);
    pr::Game game(options);
    if (!game.open()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    pr::Prefs::setInt("Mode", kFreeRoaming);  // no mission: the city and the car alone
    game.step(kStep);  // the first scene loads at the end of the first frame
    game.step(kStep);
    pr::SceneObject* player = game.runtime().findWithTag("Player");
    pr::CarController* car = player ? player->getComponent<pr::CarController>() : nullptr;
    if (!car) {
        state.SkipWithError("Play2 has no player's car with a CarController");
        return;
    }
    player->transform().setPosition({kStreetStartX, 0.6f, kLaneZ});
    player->transform().setEulerAngles({0, 90, 0});
    for (int i = 0; i < 30; ++i) game.step(kStep);  // shaders, meshes and the minimap's picture settle

    std::vector<double> frames;
    int drawCalls = 0;
    const float startX = player->transform().position().x;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < kDriveFrames; ++i) {
            pr::DriveInput::set(&frames, keepLane(*car));
            game.step(kStep);
            const pr::Game::FrameTiming& t = game.lastFrameTiming();
            frames.push_back(t.frame + t.present);
            drawCalls = std::max(drawCalls, game.renderer()->lastFrameStats().drawCalls);
        }
        state.SetIterationTime(total(frames) / 1000.0);
    }
    pr::DriveInput::clear(&frames);
    reportFrames(state, frames);
    state.counters["draw_calls_max"] = drawCalls;
    state.counters["metres_driven"] = player->transform().position().x - startX;
    state.counters["lane_drift_m"] = player->transform().position().z - kLaneZ;
}

// The floor: a window of the same size that clears to the sky and swaps.
void BM_BareWindowClear1280x720(benchmark::State& state) {
    std::unique_ptr<pr::Window> window;
    try {
        window = std::make_unique<pr::Window>(pr::WindowConfig{"city bench", 1280, 720, false, false, 0});
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
        return;
    }
    pr::Renderer renderer;
    const glm::ivec2 size = window->drawableSize();
    pr::CameraView view;
    view.viewport = {0, 0, size.x, size.y};
    const pr::DrawList empty;
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < kDriveFrames; ++i) {
            const Clock::time_point start = Clock::now();
            renderer.beginFrame(size);
            renderer.drawView(view, empty);
            renderer.endFrame();
            window->swap();
            frames.push_back(millisecondsSince(start));
        }
        state.SetIterationTime(total(frames) / 1000.0);
    }
    reportFrames(state, frames);
}

} // namespace

BENCHMARK(BM_LoadPlay2)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEmptyScene)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DowntownDriveWindowed1280x720)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowClear1280x720)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

PRECINCT_BENCH_MAIN();
