// Frame cost of the program running its showcase scene at 1280x720 in a
// window (vsync off), as the player's machine draws it, against the same
// frame headless. The windowed figure splits into the runtime's frame (game
// code plus 3D and UI submission), the present (waiting for the rasteriser
// and swapping) and the GPU timer query. Needs a display (Xvfb will do).
// The machine's other load shows in these figures: compare runs side by side.
#include "JsonLine.h"

#include "app/Game.h"
#include "platform/render/Renderer.h"
#include "platform/services/DeviceServices.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr float kStep = 1.0f / 60.0f;

std::unique_ptr<pr::Game> openShowcase(bool headless) {
    pr::Options options;
    options.scene = "Showcase";
    options.headless = headless;
    options.fixedDt = kStep;
    options.dataDir = fs::temp_directory_path() / "precinct-showcase-bench";
    auto game = std::make_unique<pr::Game>(options);
    if (!game->open()) return nullptr;
    return game;
}

// Windowed runs take the 3D render scale in percent as their argument (0: the program's own choice).
void showcaseFrame(benchmark::State& state, bool headless) {
    pr::DeviceServices::setVSyncCount(0);
    auto game = openShowcase(headless);
    if (!game) {
        state.SkipWithError(headless ? "the showcase did not load" : "no window (run under xvfb-run)");
        return;
    }
    if (!headless && state.range(0) > 0) game->renderer()->setRenderScale(static_cast<float>(state.range(0)) / 100.0f);
    for (int i = 0; i < 30; ++i) game->step(kStep); // shaders, meshes and glyphs settle
    double frame = 0, present = 0, gpu = 0;
    int gpuFrames = 0;
    for (auto _ : state) {
        game->step(kStep);
        const pr::Game::FrameTiming& t = game->lastFrameTiming();
        frame += t.frame;
        present += t.present;
        if (t.gpu >= 0) {
            gpu += t.gpu;
            ++gpuFrames;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frame / n;
    state.counters["present_ms"] = present / n;
    state.counters["gpu_ms"] = gpuFrames > 0 ? gpu / gpuFrames : -1.0;
    state.counters["fps"] = 1000.0 / ((frame + present) / n);
    if (!headless) {
        state.counters["render_scale"] = game->renderer()->renderScale();
        state.counters["draw_calls"] = game->renderer()->lastFrameStats().drawCalls;
    }
}

void BM_ShowcaseWindowed1280x720(benchmark::State& state) { showcaseFrame(state, false); }
void BM_ShowcaseHeadless(benchmark::State& state) { showcaseFrame(state, true); }

} // namespace

BENCHMARK(BM_ShowcaseWindowed1280x720)->Arg(0)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_ShowcaseHeadless)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

PRECINCT_BENCH_MAIN();
