#include "app/Game.h"

#include "app/GameWindow.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/GameEntry.h"
#include "platform/ui/ButtonShortcuts.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GamepadFocus.h"
#include "shell/GameOptions.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <thread>

namespace pr {

namespace {

// Devices and the input script feed the input state at the start of a frame.
class InputSystem : public System {
public:
    InputSystem(InputState& state, Runtime& rt) : state_(state), rt_(rt) {}
    std::unique_ptr<ScriptPlayer> script;

    void beginFrame() override {
        const float dt = rt_.clock().unscaledDeltaTime();
        if (script) {
            script->advance(dt);
            for (const ScriptRequest& r : script->takeRequests()) {
                if (r.kind == ScriptRequest::Kind::Quit) rt_.requestQuit();
                if (r.kind == ScriptRequest::Kind::Screenshot) ScreenCapture::request(r.path);
            }
        }
        state_.beginFrame(dt);
    }

private:
    InputState& state_;
    Runtime& rt_;
};

// A window in the background pauses a level or mission, as its pause button
// would, and the game falls silent until the window is back. Where no pause
// button is shown (a final shot's ride, a menu) the game is held still
// instead and goes on as it was when the window is back, so it never runs
// on unseen and unheard.
class WindowFocusSystem : public System {
public:
    WindowFocusSystem(InputState& state, Runtime& rt) : state_(state), rt_(rt) {}

    void beginFrame() override {
        if (state_.focused() == focused_) return;
        focused_ = state_.focused();
        AudioSystem::of(rt_).mixer().setSilenced(!focused_);
        if (!focused_) {
            if (!ui::ButtonShortcuts::press({"PauseButton", "Pause"})) hold();
        } else if (heldScale_) {
            // Whatever set another time scale in the meantime has the last word.
            if (Time::timeScale() == 0) Time::setTimeScale(*heldScale_);
            heldScale_.reset();
        }
    }

private:
    void hold() {
        heldScale_ = Time::timeScale();
        Time::setTimeScale(0);
    }

    InputState& state_;
    Runtime& rt_;
    bool focused_ = true;
    std::optional<float> heldScale_;  // the time scale to go on with, while held
};

// Everything written to the store during a frame is committed at its end.
class PrefsCommitSystem : public System {
public:
    void endOfFrame() override { Prefs::commit(); }
};

using WallClock = std::chrono::steady_clock;

double millisecondsBetween(WallClock::time_point from, WallClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Sleeps out the rest of the frame when vsync is off and a frame rate is asked for.
void paceFrame(WallClock::time_point frameStart) {
    const int fps = DeviceServices::targetFrameRate();
    if (DeviceServices::vSyncCount() > 0 || fps <= 0) return;
    std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
}

} // namespace

std::filesystem::path contentDirFor(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    if (const char* env = std::getenv("PRECINCT_CONTENT_DIR"); env && *env) return env;
    return PRECINCT_CONTENT_DIR;
}

struct Game::Parts {
    PrefStore store;
    InputState input;
    std::unique_ptr<GameWindow> window;  // declared before the runtime, so it goes after it
    std::unique_ptr<Runtime> runtime;
    InputSystem* inputSystem = nullptr;
};

Game::Game(Options options) : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

Game::~Game() {
    if (parts_->runtime) {
        if (parts_->window) parts_->window->detach(*parts_->runtime);
        parts_->runtime.reset();  // components may still write preferences as they go
        Prefs::commit();
    }
    Prefs::use(nullptr);
    Input::use(nullptr);
}

Runtime& Game::runtime() { return *parts_->runtime; }
Renderer* Game::renderer() { return parts_->window ? &parts_->window->renderer() : nullptr; }

bool Game::open() {
    Parts& p = *parts_;
    // Read first: a script that cannot be played stops the start before a window opens.
    std::optional<InputScript> script;
    if (!options_.script.empty()) script = InputScript::load(options_.script);
    const std::filesystem::path dataDir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    p.store = PrefStore::open(prefsFileIn(dataDir));
    Prefs::use(&p.store);
    GameOptions::apply();
    Input::use(&p.input);
    p.input.setScreenSize(options_.windowWidth, options_.windowHeight);
    // A forced outcome is for tests, which want every ad the game asks for.
    if (options_.ads.empty()) GameEntry::Ad().setInterstitialCap(true);
    else GameEntry::setAdOutcome(options_.ads);  // parsing already refused anything else
    DeviceServices::setDebugKeys(options_.debugKeys);

    if (!options_.headless) {
        try {
            p.window = std::make_unique<GameWindow>(options_, dataDir);
            // A tilt sensor, where the device has one, replaces the tilt keys.
            if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) p.input.openAccelerometer();
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // pads then arrive as they are plugged in
        } catch (const std::exception& e) {
            logError(std::string(e.what()) + " (--headless runs without one)");
            return false;
        }
    } else if (!options_.screenshot.empty()) {
        logError("--screenshot needs a window; it cannot be taken with --headless");
        return false;
    }

    const std::filesystem::path content = contentDirFor(options_);
    p.runtime = std::make_unique<Runtime>(content.string());
    Runtime& rt = *p.runtime;
    if (!rt.scenes().loadBuildList()) return false;

    auto input = std::make_unique<InputSystem>(p.input, rt);
    p.inputSystem = input.get();
    if (script) {
        input->script = std::make_unique<ScriptPlayer>(std::move(*script), p.input);
        input->script->setTargetResolver(ui::EventSystem::scriptTargetResolver());
    }
    rt.addSystem(std::move(input));
    rt.addSystem(std::make_unique<RenderSystem>(rt));  // before any UI system, which draws over it
    if (p.window) p.window->attach(rt);
    rt.addSystem(std::make_unique<AudioSystem>(rt, content / "audio", options_.headless));
    rt.addSystem(std::make_unique<PrefsCommitSystem>());
    rt.addSystem(std::make_unique<WindowFocusSystem>(p.input, rt));
    // A desktop player's keys for the on-screen buttons: Backspace steps back
    // (or closes the dialog on top), P pauses and resumes a level or mission.
    ui::ButtonShortcuts& shortcuts = ui::ButtonShortcuts::of(rt);
    shortcuts.bind(Key::Backspace, {"Back", "Close"});
    shortcuts.bind(Key::P, {"PauseButton", "Pause", "Resume"});
    ui::GamepadFocus::of(rt);

    const std::string scene = options_.scene.empty() && !rt.scenes().buildList().empty() ? rt.scenes().buildList().front()
                                                                                          : options_.scene;
    auto op = rt.scenes().load(scene);
    if (op->failed) return false;
    return true;
}

bool Game::step(float dt) {
    Parts& p = *parts_;
    if (p.window) {
        p.window->applyVsync(DeviceServices::vSyncCount());
        p.window->pumpEvents(p.input, *p.runtime);
    }
    const auto start = WallClock::now();
    p.runtime->frame(dt);
    const auto drawn = WallClock::now();
    timing_.frame = millisecondsBetween(start, drawn);
    if (!p.window) {
        for (const std::string& path : ScreenCapture::takeRequests())
            logWarning("no window: screenshot " + path + " not taken");
        return true;
    }
    const bool saved = p.window->present();
    timing_.present = millisecondsBetween(drawn, WallClock::now());
    timing_.gpu = renderer()->lastFrameStats().gpuMilliseconds;
    return saved;
}

int Game::run() {
    Runtime& rt = *parts_->runtime;
    auto last = WallClock::now();
    const float headlessStep = 1.0f / 60.0f;
    for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        const auto frameStart = WallClock::now();
        float dt = options_.fixedDt;
        if (dt <= 0) {
            dt = options_.headless ? headlessStep : std::chrono::duration<float>(frameStart - last).count();
            last = frameStart;
        }
        const bool shootThisFrame = frame == options_.screenshotFrame;
        if (shootThisFrame) ScreenCapture::request(options_.screenshot.string());
        const bool saved = step(dt);
        if (shootThisFrame) return saved ? 0 : 1;
        if (rt.quitRequested()) break;
        if (frame == 0 && rt.scenes().sceneCount() == 0) {
            logError("the first scene did not load");
            return 1;
        }
        if (parts_->window) paceFrame(frameStart);
    }
    if (options_.screenshotFrame >= 0) {
        logError("the game ended before frame " + std::to_string(options_.screenshotFrame) + "; no screenshot taken");
        return 1;
    }
    return 0;
}

} // namespace pr
