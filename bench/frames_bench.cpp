// Where the program spends its frames outside the range levels, each figure
// beside the same run's floor (a bare window clearing the screen, see
// WindowFloor.h), in a 1280x720 window with vsync off (Xvfb will do):
// - the time from starting the game to its first frame on screen (the
//   agreement screen takes input from that frame on), in a fresh process,
//   and from agreeing there to the driving home's first frame;
// - the level selection, a full-screen 2D menu over the 3D home;
// - a city-sized scene: 5,000 fixed objects over a square kilometre and 200
//   moving ones, seen from street level while the camera drives along. The
//   argument is 1 when the fixed objects are marked isStatic.
//   PRECINCT_CITY_BENCH_PNG=<prefix> saves each variant's last frame.
#include "JsonLine.h"
#include "WindowFloor.h"

#include "app/Game.h"
#include "frontend/MainMenuManager.h"
#include "shell/StartUiManage.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/services/DeviceServices.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kTimedFrames = 300;

pr::Options windowedOptions(const std::string& scene, const std::string& dataFolder) {
    pr::Options options;
    options.scene = scene;
    options.fixedDt = kStep;
    options.ads = "unavailable";
    options.dataDir = fs::temp_directory_path() / dataFolder;
    fs::remove_all(options.dataDir); // a fresh player
    return options;
}

// Milliseconds from creating the game to its first frame presented.
double firstFrameOfTheGame() {
    pr::DeviceServices::setVSyncCount(0);
    const auto start = bench::Clock::now();
    pr::Game game(windowedOptions("", "precinct-first-frame-bench"));
    if (!game.open()) return -1;
    game.step(kStep);
    return bench::millisecondsSince(start);
}

// Milliseconds from agreeing on the first screen (its timer's end, when the
// home starts loading) to the driving home's first frame presented. The
// first screen shows for the timer's length first, as it does for a player
// who agrees at once.
double homeAfterAgreeing() {
    pr::DeviceServices::setVSyncCount(0);
    pr::Game game(windowedOptions("", "precinct-home-frame-bench"));
    if (!game.open()) return -1;
    StartUiManage* start = nullptr;
    for (float shown = 0; shown < StartUiManage::kEnterDelay; shown += kStep) {
        game.step(kStep);
        start = game.runtime().findObjectOfType<StartUiManage>();
    }
    if (!start) return -1;
    const auto agreed = bench::Clock::now();
    start->EnterGame();
    for (int i = 0; i < 60 && game.runtime().scenes().activeSceneName() != "Home"; ++i) game.step(kStep);
    if (game.runtime().scenes().activeSceneName() != "Home") return -1;
    game.step(kStep);  // the scene switched at the end of a frame; this one shows it
    return bench::millisecondsSince(agreed);
}

const bool probesRegistered = [] {
    bench::registerProbe("home-after-agreeing", homeAfterAgreeing);
    bench::registerProbe("first-frame", firstFrameOfTheGame);
    bench::registerProbe("bare-first-frame", bench::bareWindowFirstFrame);
    return true;
}();

double medianOfProbes(const std::string& name, int runs) {
    bench::FrameTimes times;
    for (int i = 0; i < runs; ++i) times.add(bench::probe(name));
    return times.median();
}

void BM_FirstInteractiveFrame(benchmark::State& state) {
    double game = 0, floor = 0, home = 0;
    for (auto _ : state) {
        floor = medianOfProbes("bare-first-frame", 3);
        game = medianOfProbes("first-frame", 3);
        home = medianOfProbes("home-after-agreeing", 3);
        state.SetIterationTime(game / 1e3);
    }
    if (!(game > 0) || !(floor > 0) || !(home > 0)) state.SkipWithError("no display opened (run under xvfb-run)");
    state.counters["first_frame_ms"] = game;
    state.counters["floor_first_frame_ms"] = floor;
    state.counters["home_after_agreeing_ms"] = home;
}

// The game's frames: the runtime's frame and the present.
bench::FrameTimes gameFrames(pr::Game& game, int frames) {
    bench::FrameTimes times;
    for (int i = 0; i < frames; ++i) {
        game.step(kStep);
        times.add(game.lastFrameTiming().frame + game.lastFrameTiming().present);
    }
    return times;
}

void BM_LevelSelectionWindowed(benchmark::State& state) {
    pr::DeviceServices::setVSyncCount(0);
    for (auto _ : state) {
        const bench::FrameTimes floor = bench::bareWindowFrames(kTimedFrames);
        pr::Game game(windowedOptions("MainMenu", "precinct-level-selection-bench"));
        if (floor.count() == 0 || !game.open()) {
            state.SkipWithError("no display opened (run under xvfb-run)");
            return;
        }
        gameFrames(game, 30);
        MainMenuManager* menu = game.runtime().findObjectOfType<MainMenuManager>();
        if (!menu) {
            state.SkipWithError("the home scene has no menu manager");
            return;
        }
        menu->OpneLevelSelection(1);
        gameFrames(game, 30);
        const bench::FrameTimes frames = gameFrames(game, kTimedFrames);
        state.SetIterationTime(frames.median() / 1e3);
        frames.report(state, "level_selection");
        floor.report(state, "floor");
        state.counters["draw_calls"] = game.renderer()->lastFrameStats().drawCalls;
    }
}

// The city-sized scene in its own window and runtime.
class CityScale {
public:
    static constexpr int kFixed = 5000;
    static constexpr int kMoving = 200;
    static constexpr float kSide = 1000.0f;

    explicit CityScale(bool markStatic) {
        window_ = std::make_unique<pr::Window>(pr::WindowConfig{"city scale", 1280, 720, false, false});
        renderer_ = std::make_unique<pr::Renderer>(pr::RendererConfig::suitedTo(*window_));
        input_.setScreenSize(window_->drawableSize().x, window_->drawableSize().y);
        pr::Input::use(&input_);
        rt_.scenes().createScene("City");
        pr::RenderSystem::of(rt_).attach(renderer_.get());
        build(markStatic);
    }
    ~CityScale() {
        pr::RenderSystem::of(rt_).attach(nullptr);
        pr::Input::use(nullptr);
    }

    // One frame with the traffic and the camera moved on; its wall time.
    // A picture of it is saved at `screenshot` when one is given.
    double frame(const std::string& screenshot = "") {
        const auto start = bench::Clock::now();
        time_ += kStep;
        for (std::size_t i = 0; i < cars_.size(); ++i) {
            const float angle = time_ * 0.2f + static_cast<float>(i);
            const float radius = 30.0f + static_cast<float>(i % 40) * 10.0f;
            cars_[i]->setPosition({std::cos(angle) * radius, 0.8f, std::sin(angle) * radius});
            cars_[i]->setEulerAngles({0, -glm::degrees(angle), 0});
        }
        eye_->setPosition({-400.0f + time_ * 15.0f, 1.7f, 5.0f});
        rt_.frame(kStep);
        renderer_->endFrame();
        if (!screenshot.empty()) pr::Screenshot::save(screenshot, window_->drawableSize());
        window_->swap();
        return bench::millisecondsSince(start);
    }
    int drawCalls() const { return renderer_->lastFrameStats().drawCalls; }

private:
    pr::SceneObject* add(const char* name, pr::PrimitiveType mesh, const char* material, pr::Vec3 at, pr::Vec3 scale) {
        pr::SceneObject* o = rt_.createObject(name);
        o->setActive(false);
        o->transform().setPosition(at);
        o->transform().setLocalScale(scale);
        auto* r = o->addComponent<pr::MeshRenderer>();
        r->mesh = mesh;
        r->materials = {material};
        return o;
    }
    void build(bool markStatic) {
        pr::Random::seed(7);
        const char* paints[] = {"materials/concrete", "materials/wood", "materials/cap_red", "materials/brass"};
        std::vector<pr::SceneObject*> fixed;
        fixed.push_back(add("Ground", pr::PrimitiveType::Plane, "materials/ground", {0, 0, 0}, {kSide / 10, 1, kSide / 10}));
        for (int i = 0; i < kFixed; ++i) {
            const float height = pr::Random::range(3.0f, 30.0f);
            const pr::Vec3 at(pr::Random::range(-kSide / 2, kSide / 2), height / 2, pr::Random::range(-kSide / 2, kSide / 2));
            if (std::abs(at.z - 5.0f) < 8.0f) continue; // the street the camera drives along
            fixed.push_back(add("Building", pr::PrimitiveType::Box, paints[i % 4], at,
                                {pr::Random::range(4.0f, 16.0f), height, pr::Random::range(4.0f, 16.0f)}));
        }
        for (pr::SceneObject* o : fixed) {
            o->getComponent<pr::MeshRenderer>()->isStatic = markStatic;
            o->setActive(true);
        }
        for (int i = 0; i < kMoving; ++i) {
            pr::SceneObject* car = add("Car", pr::PrimitiveType::Box, paints[i % 4], {0, 0.8f, 0}, {1.8f, 1.4f, 4.2f});
            car->setActive(true);
            cars_.push_back(&car->transform());
        }
        pr::SceneObject* sun = rt_.createObject("Sun");
        sun->transform().setEulerAngles({50, -30, 0});
        sun->addComponent<pr::Light>();
        pr::SceneObject* eye = rt_.createObject("Eye");
        eye->transform().setEulerAngles({0, 90, 0});
        auto* camera = eye->addComponent<pr::Camera>();
        camera->farClipPlane = 150.0f; // where the fog has swallowed everything
        eye_ = &eye->transform();
    }

    std::unique_ptr<pr::Window> window_;
    std::unique_ptr<pr::Renderer> renderer_;
    pr::InputState input_;
    pr::Runtime rt_{PRECINCT_CONTENT_DIR};
    std::vector<pr::Transform*> cars_;
    pr::Transform* eye_ = nullptr;
    float time_ = 0;
};

void BM_CityScaleWindowed(benchmark::State& state) {
    for (auto _ : state) {
        const bench::FrameTimes floor = bench::bareWindowFrames(kTimedFrames);
        std::unique_ptr<CityScale> city;
        try {
            city = std::make_unique<CityScale>(state.range(0) == 1);
        } catch (const std::runtime_error&) {
        }
        if (floor.count() == 0 || !city) {
            state.SkipWithError("no display opened (run under xvfb-run)");
            return;
        }
        const auto loadStart = bench::Clock::now();
        city->frame(); // the first frame builds what the scene needs
        const double firstFrame = bench::millisecondsSince(loadStart);
        for (int i = 0; i < 30; ++i) city->frame();
        bench::FrameTimes frames;
        for (int i = 0; i < kTimedFrames; ++i) frames.add(city->frame());
        if (const char* prefix = std::getenv("PRECINCT_CITY_BENCH_PNG"))
            city->frame(prefix + std::to_string(state.range(0)) + ".png");
        state.SetIterationTime(frames.median() / 1e3);
        frames.report(state, "city");
        floor.report(state, "floor");
        state.counters["first_frame_ms"] = firstFrame;
        state.counters["draw_calls"] = city->drawCalls();
        state.counters["objects"] = CityScale::kFixed + CityScale::kMoving;
    }
}

} // namespace

BENCHMARK(BM_FirstInteractiveFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSelectionWindowed)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityScaleWindowed)->ArgName("static")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::benchMain(argc, argv); }
