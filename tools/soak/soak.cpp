// A long run of the whole game in one process, for leaks, crashes and
// memory that grows: every level of both modes of the shooting range is
// opened, started and played to its end (one real shot through the gun,
// then the level's own break-a-target hook for the rest); every Arrival
// mission of the city is opened, driven, its criminals rammed and its finish
// reached; and then the game runs from its first screen under random taps,
// drags and keys for a given number of minutes of game time. Headless, 60
// frames a second of game time.
//
//   precinct_soak [--minutes N] [--seed S] [--levels-only | --random-only]
//
// Each level, each mission, each minute of the random run and the end print one JSON line
// with the peak resident memory since the line before ("peak_rss_kb") and
// the memory in use after it ("rss_kb"). Built with -DPRECINCT_SANITIZE=ON,
// the sanitizers report errors as they happen and leaks at exit. A level
// that never becomes playable stops the run with status 1.
#include "app/Game.h"
#include "driving/AIHealth.h"
#include "driving/DrivingPrefs.h"
#include "driving/LevelManagerCrime.h"
#include "driving/MissionDebugKeys.h"
#include "level/LevelDebugKeys.h"
#include "level/LevelManager.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefHelper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kModes = 2;
constexpr int kArrivalLevels = 21;

int framesIn(float seconds) { return static_cast<int>(seconds / kStep + 0.5f); }

// A figure of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when missing.
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

long highestPeakKb = 0;

// Starts a new peak, so each line reports the peak of its own stretch.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string memoryFields() {
    const long peak = statusKb("VmHWM");
    highestPeakKb = std::max(highestPeakKb, peak);
    return "\"peak_rss_kb\":" + std::to_string(peak) + ",\"rss_kb\":" + std::to_string(statusKb("VmRSS"));
}

[[noreturn]] void fail(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "precinct_soak: %s\n", why.c_str());
    std::exit(1);
}

std::unique_ptr<pr::Game> openGame(const std::string& scene, const fs::path& dataDir) {
    pr::Options options;
    options.scene = scene;
    options.headless = true;
    options.fixedDt = kStep;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    options.ads = "unavailable";  // no interstitial over a level's briefing
    options.dataDir = dataDir;
    auto game = std::make_unique<pr::Game>(options);
    if (!game->open()) fail("the game did not open on " + scene);
    return game;
}

void stepFor(pr::Game& game, float seconds) {
    for (int i = 0; i < framesIn(seconds); ++i) game.step(kStep);
}

// One level opened the way the level menus open it, played to its end.
// Whether it ended with stars stored.
bool playLevel(int mode, int level, const fs::path& dataDir) {
    std::unique_ptr<pr::Game> game = openGame("Mode" + std::to_string(mode), dataDir);
    pr::Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, mode);
    pr::Prefs::setInt(PlayerPrefHelper::CURRENT_LEVEL, level);
    pr::Runtime& rt = game->runtime();
    LevelManager* manager = nullptr;
    LevelDebugKeys* hooks = nullptr;
    for (int i = 0; i < framesIn(15) && !(manager && hooks && manager->DetailOkButton); ++i) {
        game->step(kStep);
        const GameManager* gm = GameManager::_Instance.get();
        manager = gm && !gm->isLoading ? rt.findObjectOfType<LevelManager>() : nullptr;
        hooks = rt.findObjectOfType<LevelDebugKeys>();
    }
    if (!manager || !hooks || !manager->DetailOkButton)
        fail("level " + std::to_string(level) + " of mode " + std::to_string(mode) + " did not become playable");
    stepFor(*game, 0.5f);
    manager->DetailOkButton->onClick.invoke();  // the briefing's OK starts the countdown
    stepFor(*game, 0.5f);

    // One shot through the gun, wherever the level starts it aiming.
    pr::Input::state().keyDown(pr::Key::Space);
    game->step(kStep);
    pr::Input::state().keyUp(pr::Key::Space);
    stepFor(*game, 3);  // a bullet ride, a burst, a falling person

    for (int i = 0; i < 200 && manager->shotBottles < manager->NoOfBottle && !manager->isTimeOver; ++i) {
        hooks->BreakBottle();
        stepFor(*game, 0.3f);
    }
    stepFor(*game, 5);  // the result waits a second, then the panel counts up
    return PlayerPrefHelper::getLevelStar(mode, level) > 0;
}

// One Arrival mission opened the way the level page opens it: driven ahead
// for a few seconds, its criminals rammed, its finish reached and its reward
// doubled. Whether it ended with its stars stored; `busted` counts the
// criminals caught.
bool playMission(int level, const fs::path& dataDir, int& busted) {
    std::unique_ptr<pr::Game> game = openGame("Home", dataDir);
    pr::Prefs::setInt(DrivingPrefs::Mode, 1);
    pr::Prefs::setInt(DrivingPrefs::ArrivalLevelID, level);
    game->runtime().scenes().load("Play2");
    LevelManagerCrime* mission = nullptr;
    MissionDebugKeys* hooks = nullptr;
    for (int i = 0; i < framesIn(15) && !(mission && hooks && mission->isReadytoGo); ++i) {
        game->step(kStep);
        mission = LevelManagerCrime::StaticInstance.get();
        hooks = game->runtime().findObjectOfType<MissionDebugKeys>();
    }
    if (!mission || !hooks || !mission->isReadytoGo) fail("mission " + std::to_string(level) + " did not become playable");

    const bool pursuit = !mission->isEmergencyLevel;
    pr::Input::state().keyDown(pr::Key::Up);
    stepFor(*game, 4);
    pr::Input::state().keyUp(pr::Key::Up);
    // Rammings count two seconds of game time apart, and a bust runs in slow motion.
    for (int i = 0; i < 60 && !mission->isLevelComplete && !mission->isLevelFailed && pursuit; ++i) {
        hooks->RamCriminal();
        stepFor(*game, 2.5f);
    }
    if (!mission->isLevelComplete) hooks->ReachFinish();
    const pr::SceneObject* panel = mission->levcomptObj.get();
    for (int i = 0; i < framesIn(15) && !(panel && panel->activeInHierarchy()); ++i) game->step(kStep);
    mission->DoubleRewardShow();
    stepFor(*game, 1);
    busted = AIHealth::totalCrashes;
    return pr::Prefs::hasKey(DrivingPrefs::indexed(DrivingPrefs::LevelStarAR, level));
}

// Random fingers and keys, from the first screen on. Half the presses go
// to a button on screen, so the run gets past the first screens and keeps
// moving between them; the rest land anywhere.
class Monkey {
public:
    explicit Monkey(unsigned seed) : random_(seed), resolve_(pr::ui::EventSystem::scriptTargetResolver()) {}

    // Once a frame, before it runs.
    void act(pr::Runtime& rt, pr::InputState& input) {
        if (held_) input.keyUp(*held_);
        held_.reset();
        if (dragging_ && moving_) {
            at_ += glm::vec2(step(random_), step(random_));
            input.pointerMove(0, at_);
        }
        if (--wait_ > 0) return;
        wait_ = framesBetween(random_);
        if (dragging_) {
            input.pointerUp(0, at_);
            dragging_ = false;
            return;
        }
        const int choice = std::uniform_int_distribution<int>(0, 99)(random_);
        at_ = {x(random_), y(random_)};
        if (choice < 35) {
            if (const std::optional<glm::vec2> button = someButton(rt)) at_ = *button;
            input.pointerDown(0, at_);
            dragging_ = true;
            moving_ = false;
        } else if (choice < 70) {
            input.pointerDown(0, at_);
            dragging_ = true;  // let go after the wait, moving on the way when it is a drag
            moving_ = choice >= 45;
        } else {
            // Fire, back, and the levels' test keys (break a target, spend a bullet).
            held_ = choice < 80 ? pr::Key::Space : choice < 85 ? pr::Key::Escape : choice < 93 ? pr::Key::F5 : pr::Key::F6;
            input.keyDown(*held_);
        }
    }

private:
    std::mt19937 random_;
    pr::ScriptPlayer::TargetResolver resolve_;
    std::uniform_real_distribution<float> x{0, kWidth}, y{0, kHeight}, step{-25, 25};
    std::uniform_int_distribution<int> framesBetween{6, 50};
    int wait_ = 1;
    bool dragging_ = false, moving_ = false;
    glm::vec2 at_{0};
    std::optional<pr::Key> held_;

    std::optional<glm::vec2> someButton(pr::Runtime& rt) {
        std::vector<pr::ui::Button*> buttons;
        for (pr::ui::Button* b : rt.findObjectsOfType<pr::ui::Button>())
            if (b->isActiveAndEnabled()) buttons.push_back(b);
        if (buttons.empty()) return std::nullopt;
        pr::ui::Button* b = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random_)];
        return resolve_("@" + b->object().path());
    }
};

void randomRun(int minutes, unsigned seed, const fs::path& dataDir) {
    std::unique_ptr<pr::Game> game = openGame("", dataDir);
    Monkey monkey(seed);
    int restarts = 0;
    for (int minute = 1; minute <= minutes; ++minute) {
        resetPeak();
        for (int i = 0; i < framesIn(60); ++i) {
            monkey.act(game->runtime(), pr::Input::state());
            game->step(kStep);
            if (!game->runtime().quitRequested()) continue;
            // The player quit; they start the game again.
            game.reset();
            game = openGame("", dataDir);
            ++restarts;
        }
        std::printf("{\"soak\":\"random\",\"minute\":%d,\"scene\":\"%s\",\"restarts\":%d,%s}\n", minute,
                    game->runtime().scenes().activeSceneName().c_str(), restarts, memoryFields().c_str());
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    int minutes = 10;
    unsigned seed = std::random_device{}();
    bool levels = true, random = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--minutes" && i + 1 < argc) minutes = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--levels-only") random = false;
        else if (a == "--random-only") levels = false;
        else {
            std::fprintf(stderr, "usage: precinct_soak [--minutes N] [--seed S] [--levels-only | --random-only]\n");
            return 2;
        }
    }
    pr::DeviceServices::setUrlOpener("true");  // links are followed, but nothing opens
    const fs::path dataDir = fs::temp_directory_path() / ("precinct-soak-" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    int played = 0, completed = 0;
    if (levels) {
        for (int mode = 1; mode <= kModes; ++mode)
            for (int level = 1; level <= PlayerPrefHelper::LEVELS_PER_MODE; ++level) {
                resetPeak();
                const bool done = playLevel(mode, level, dataDir);
                ++played;
                completed += done;
                std::printf("{\"soak\":\"level\",\"mode\":%d,\"level\":%d,\"completed\":%s,%s}\n", mode, level,
                            done ? "true" : "false", memoryFields().c_str());
                std::fflush(stdout);
            }
    }
    int missions = 0, missionsCompleted = 0;
    if (levels) {
        for (int level = 0; level < kArrivalLevels; ++level) {
            resetPeak();
            int busted = 0;
            const bool done = playMission(level, dataDir, busted);
            ++missions;
            missionsCompleted += done;
            std::printf("{\"soak\":\"mission\",\"level\":%d,\"completed\":%s,\"busted\":%d,%s}\n", level,
                        done ? "true" : "false", busted, memoryFields().c_str());
            std::fflush(stdout);
        }
    }
    if (random) randomRun(minutes, seed, dataDir);
    fs::remove_all(dataDir);
    const std::string last = memoryFields();
    std::printf("{\"soak\":\"end\",\"levels\":%d,\"completed\":%d,\"missions\":%d,\"missions_completed\":%d,"
                "\"random_minutes\":%d,\"seed\":%u,\"highest_peak_rss_kb\":%ld,%s}\n",
                played, completed, missions, missionsCompleted, random ? minutes : 0, seed, highestPeakKb, last.c_str());
    return 0;
}
