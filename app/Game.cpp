#include "app/Game.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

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
            for (const ScriptRequest& r : script->takeRequests())
                if (r.kind == ScriptRequest::Kind::Quit) rt_.requestQuit();
        }
        state_.beginFrame(dt);
    }

private:
    InputState& state_;
    Runtime& rt_;
};

// Everything written to the store during a frame is committed at its end.
class PrefsCommitSystem : public System {
public:
    void endOfFrame() override { Prefs::commit(); }
};

} // namespace

std::filesystem::path contentDirFor(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    if (const char* env = std::getenv("PRECINCT_CONTENT_DIR"); env && *env) return env;
    return PRECINCT_CONTENT_DIR;
}

struct Game::Parts {
    PrefStore store;
    InputState input;
    std::unique_ptr<Runtime> runtime;
    InputSystem* inputSystem = nullptr;
};

Game::Game(Options options) : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

Game::~Game() {
    if (parts_->runtime) {
        parts_->runtime.reset();  // components may still write preferences as they go
        Prefs::commit();
    }
    Prefs::use(nullptr);
    Input::use(nullptr);
}

Runtime& Game::runtime() { return *parts_->runtime; }

bool Game::open() {
    Parts& p = *parts_;
    const std::filesystem::path dataDir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    p.store = PrefStore::open(prefsFileIn(dataDir));
    Prefs::use(&p.store);
    Input::use(&p.input);
    p.input.setScreenSize(options_.windowWidth, options_.windowHeight);

    const std::filesystem::path content = contentDirFor(options_);
    p.runtime = std::make_unique<Runtime>(content.string());
    Runtime& rt = *p.runtime;
    if (!rt.scenes().loadBuildList()) return false;

    auto input = std::make_unique<InputSystem>(p.input, rt);
    p.inputSystem = input.get();
    if (!options_.script.empty()) {
        try {
            input->script = std::make_unique<ScriptPlayer>(InputScript::load(options_.script), p.input);
        } catch (const std::exception& e) {
            logError(e.what());
            return false;
        }
    }
    rt.addSystem(std::move(input));
    rt.addSystem(std::make_unique<AudioSystem>(rt, content / "audio", options_.headless));
    rt.addSystem(std::make_unique<PrefsCommitSystem>());

    const std::string scene = options_.scene.empty() && !rt.scenes().buildList().empty() ? rt.scenes().buildList().front()
                                                                                          : options_.scene;
    auto op = rt.scenes().load(scene);
    if (op->failed) return false;
    return true;
}

void Game::step(float dt) { parts_->runtime->frame(dt); }

int Game::run() {
    Runtime& rt = *parts_->runtime;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const float headlessStep = 1.0f / 60.0f;
    for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        float dt = options_.fixedDt;
        if (dt <= 0) {
            const auto now = Clock::now();
            dt = options_.headless ? headlessStep : std::chrono::duration<float>(now - last).count();
            last = now;
        }
        rt.frame(dt);
        if (rt.quitRequested()) break;
        if (frame == 0 && rt.scenes().sceneCount() == 0) {
            logError("the first scene did not load");
            return 1;
        }
    }
    return 0;
}

} // namespace pr
