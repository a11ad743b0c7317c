// Frame cost of the busiest of the forty shooting levels (both modes, the
// range and the bar) around its final shot. The game opens the mode's play
// scene ("Mode1", "Mode2"), which loads the stored level on top, as a player
// would have it: the countdown starts, every bottle but the farthest
// is broken by aiming through the level's aim controller and pressing the
// fire key (a bottle under a hanging sign by shooting the sign's chain), and
// the last one is shot: beyond the slow-motion distance the bullet ride
// runs (the bar's bottles stand nearer, so there it does not). The frames
// from that shot through the ride, the bottle's burst and one second after
// it are timed, headless (one core, 60 frames a
// second of game time) and in a 1280x720 window: the median and P99 of the
// aiming frames and of the finale, beside the same run's bare-window floor,
// and the peak memory of a fresh process playing it beside a bare window's.
// On a software rasteriser the GPU timer measures no GPU and is left out.
// A level that does not play out that way stops the program with a message
// and a non-zero status: the figures would describe something else.
// The machine's other load shows in the wall times; the thread CPU times
// are what the frames themselves cost.
#include "JsonLine.h"
#include "WindowFloor.h"

#include "app/Game.h"
#include "level/LevelManager.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/Button.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/ShootingMechanism.h"
#include "shooting/SwipeRotation.h"
#include "targets/ExplosionBottle.h"
#include "targets/ShootablePerson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kModes = 2;
constexpr int kLevelsPerMode = 20;
constexpr float kAfterBurstSeconds = 1;
constexpr float kChainReach = 1;  // how far off a bottle, across the ground, a sign's chain may hang

int framesIn(float seconds) { return static_cast<int>(std::lround(seconds / kStep)); }

[[noreturn]] void failLoudly(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "shooting_bench: %s\n", why.c_str());
    std::exit(1);
}

double threadCpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// One frame's cost in milliseconds: the runtime's frame, this thread's CPU
// over the whole step, the present and the GPU timer (-1 when unknown; both
// 0 headless).
struct FrameCost {
    double frame = 0;
    double cpu = 0;
    double present = 0;
    double gpu = -1;
    double total() const { return frame + present; }
};

class FrameLog {
public:
    void add(const FrameCost& cost) { frames_.push_back(cost); }
    void append(const FrameLog& other) { frames_.insert(frames_.end(), other.frames_.begin(), other.frames_.end()); }
    int count() const { return static_cast<int>(frames_.size()); }
    const FrameCost& at(int i) const { return frames_[static_cast<std::size_t>(i)]; }

    double mean(double (*of)(const FrameCost&)) const {
        double sum = 0;
        for (const FrameCost& f : frames_) sum += of(f);
        return frames_.empty() ? 0 : sum / static_cast<double>(frames_.size());
    }
    int worstIndex(double (*of)(const FrameCost&)) const {
        int worst = 0;
        for (int i = 1; i < count(); ++i)
            if (of(at(i)) > of(at(worst))) worst = i;
        return worst;
    }
    double worst(double (*of)(const FrameCost&)) const { return frames_.empty() ? 0 : of(at(worstIndex(of))); }
    double meanGpu() const {
        double sum = 0;
        int known = 0;
        for (const FrameCost& f : frames_)
            if (f.gpu >= 0) {
                sum += f.gpu;
                ++known;
            }
        return known > 0 ? sum / known : -1.0;
    }

private:
    std::vector<FrameCost> frames_;
};

double frameOf(const FrameCost& f) { return f.frame; }
double cpuOf(const FrameCost& f) { return f.cpu; }
double presentOf(const FrameCost& f) { return f.present; }
double totalOf(const FrameCost& f) { return f.total(); }

// What a loaded level holds; the busiest level has the largest sum of its
// bottles, people and effects.
struct LevelContents {
    int bottles = 0;  // counted and bonus bottles
    int people = 0;
    int effects = 0;  // particle systems, idle ones included
    int bodies = 0;   // rigid bodies, kinematic ones included
    int objects = 0;
    double loadMilliseconds = 0;  // the frames from opening the game to a playable level
    int busyness() const { return bottles + people + effects; }
};

// The frames from the final shot to one second after its bottle's burst.
struct Finale {
    FrameLog frames;
    int rideFrames = 0;
    int burstFrame = 0;  // index in `frames`
    int activeBodiesAtBurst = 0;
    int particlesAtBurst = 0;
    int drawCallsAtBurst = 0;
};

struct Episode {
    FrameLog play;  // from the countdown's start to the final shot
    Finale finale;
};

// Awake, simulated bodies: the ones the physics step spends its time on.
int activeBodies(const pr::Runtime& rt) {
    int n = 0;
    rt.forEachObject(
        [&](pr::SceneObject& o) {
            for (pr::Rigidbody* b : o.getComponents<pr::Rigidbody>())
                if (b->isActiveAndEnabled() && !b->isKinematic && !b->isSleeping()) ++n;
        },
        false);
    return n;
}

int liveParticles(const pr::Runtime& rt) {
    int n = 0;
    for (pr::ParticleSystem* p : rt.findObjectsOfType<pr::ParticleSystem>()) n += p->particleCount();
    return n;
}

// `angle` in degrees brought into [from, from + 360).
float wrapFrom(float angle, float from) { return from + std::fmod(std::fmod(angle - from, 360.0f) + 360.0f, 360.0f); }

// A level of one of the modes: 1 the range, 2 the bar.
struct LevelId {
    int mode = 1;
    int level = 1;
    std::string name() const { return "mode " + std::to_string(mode) + " level " + std::to_string(level); }
};

// The game opened on a shooting level, played by a marksman who turns the
// level's aim controller onto a bottle and presses the fire key.
class RangeRun {
public:
    RangeRun(LevelId id, bool headless) {
        pr::Options options;
        options.scene = "Mode" + std::to_string(id.mode);
        options.headless = headless;
        options.fixedDt = kStep;
        options.ads = "unavailable";  // no interstitial over the briefing
        options.dataDir = fs::temp_directory_path() / "precinct-shooting-bench";
        fs::remove_all(options.dataDir);  // a fresh player: the starting pistol, no upgrades
        game_ = std::make_unique<pr::Game>(options);
        if (!game_->open()) {
            if (headless) failLoudly("the game did not open on " + options.scene);
            game_.reset();
            return;
        }
        pr::Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, id.mode);
        pr::Prefs::setInt(PlayerPrefHelper::CURRENT_LEVEL, id.level);
        waitForLevel(id);
    }

    bool opened() const { return game_ != nullptr; }
    pr::Game& game() { return *game_; }

    LevelContents contents() const {
        LevelContents c;
        c.bottles = static_cast<int>(rt().findAllWithTag("Bottle").size() + rt().findAllWithTag("BonusBottle").size());
        rt().forEachObject(
            [&](pr::SceneObject& o) {
                ++c.objects;
                c.people += o.getComponent<ShootablePerson>() ? 1 : 0;
                c.effects += static_cast<int>(o.getComponents<pr::ParticleSystem>().size());
                c.bodies += static_cast<int>(o.getComponents<pr::Rigidbody>().size());
            },
            true);
        c.loadMilliseconds = loadMilliseconds_;
        return c;
    }

    Episode playToTheBurst() {
        Episode e;
        level_->DetailOkButton->onClick.invoke();  // the briefing's OK starts the countdown
        for (;;) {
            std::vector<pr::SceneObject*> standing = bottlesInFiringOrder();
            if (standing.empty()) failLoudly("no bottle is left for the final shot");
            if (standing.size() == 1) {
                e.finale = finalShot(*standing.front(), e.play);
                return e;
            }
            breakBottle(*standing.front(), e.play);
        }
    }

private:
    pr::Runtime& rt() const { return game_->runtime(); }

    FrameCost step() {
        const double cpuStart = threadCpuMilliseconds();
        game_->step(kStep);
        const pr::Game::FrameTiming& t = game_->lastFrameTiming();
        FrameCost c;
        c.frame = t.frame;
        c.cpu = threadCpuMilliseconds() - cpuStart;
        c.present = t.present;
        c.gpu = t.gpu;
        return c;
    }
    void stepFor(float seconds, FrameLog& log) {
        for (int i = 0; i < framesIn(seconds); ++i) log.add(step());
    }

    void waitForLevel(LevelId id) {
        for (int i = 0; i < framesIn(10) && !bindLevel(); ++i) loadMilliseconds_ += step().total();
        if (!bindLevel()) failLoudly(id.name() + " did not become playable");
        FrameLog settle;  // the level's starts run, shaders and meshes settle
        stepFor(0.5f, settle);
    }
    // Finds the level's parts once its scene is in and the loading screen gone.
    bool bindLevel() {
        GameManager* gm = GameManager::_Instance.get();
        level_ = rt().findObjectOfType<LevelManager>();
        aim_ = rt().findObjectOfType<SwipeRotation>();
        shooter_ = level_ ? level_->_shootingMechanism.get() : nullptr;
        return gm && !gm->isLoading && level_ && level_->DetailOkButton && aim_ && shooter_ && shooter_->PlayerCamera;
    }

    // The bottles still standing in the order they are shot: those under a
    // sign first (standing on the bare ground, they tip over within seconds,
    // and the dropped sign breaks only an upright one), then the nearest; the
    // farthest is left for the final shot.
    std::vector<pr::SceneObject*> bottlesInFiringOrder() const {
        std::vector<pr::SceneObject*> bottles = rt().findAllWithTag("Bottle");
        const pr::Vec3 eye = shooter_->PlayerCamera->transform().position();
        const auto key = [&](pr::SceneObject* b) {
            return std::pair(chainOver(*b) ? 0 : 1, glm::length(b->transform().position() - eye));
        };
        std::sort(bottles.begin(), bottles.end(), [&](pr::SceneObject* a, pr::SceneObject* b) { return key(a) < key(b); });
        return bottles;
    }

    static std::string nameOf(const pr::SceneObject& bottle) {
        return bottle.parent() ? bottle.parent()->name : bottle.name;
    }

    // The fire gate open again, with a full magazine when it ran dry (the
    // reload icon's drag ends in the same call), and the recoil's kick over.
    void waitForGate(FrameLog& log) {
        if (shooter_->currentMagazineSize <= 0) shooter_->ReloadGun();
        for (int i = 0; i < framesIn(5); ++i) {
            if (shooter_->currentRecoilTime <= 0 && shooter_->currentRelodingTime <= 0 && shooter_->currentMagazineSize > 0) {
                stepFor(0.1f, log);
                return;
            }
            log.add(step());
        }
        failLoudly("the gun never became ready to fire");
    }

    // Turns the aim onto the middle of the target's collider, frame after
    // frame for a target on a carriage or a carousel, until the aim rests on
    // it. Whether it did within three seconds.
    bool aimAt(pr::SceneObject& target, FrameLog& log) {
        for (int i = 0; i < framesIn(3); ++i) {
            const auto* collider = target.getComponent<pr::Collider>();
            const pr::Vec3 middle = target.transform().transformPoint(collider ? collider->center : pr::Vec3(0));
            const pr::Vec3 eye = shooter_->PlayerCamera->transform().position();
            const pr::Vec3 euler = pr::eulerFromQuat(pr::lookRotation(glm::normalize(middle - eye)));
            const float pitch = wrapFrom(euler.x, -180);
            const float yaw = wrapFrom(euler.y, std::min(aim_->minY, aim_->maxY));
            if (pitch < std::min(aim_->minX, aim_->maxX) || pitch > std::max(aim_->minX, aim_->maxX) ||
                yaw > std::max(aim_->minY, aim_->maxY))
                return false;
            aim_->x = aim_->xx = pitch;
            aim_->y = aim_->yy = yaw;
            aim_->targetPlayer->transform().setEulerAngles(pr::Vec3(pitch, yaw, 0));
            const auto hit = shooter_->aimRay();
            if (hit && hit->object == &target) return true;
            log.add(step());
        }
        return false;
    }

    // A bottle out of the line of fire is broken by the sign hanging over
    // it: the shot chain drops the sign on it.
    pr::SceneObject* chainOver(const pr::SceneObject& bottle) const {
        const pr::Vec3 at = bottle.transform().position();
        for (pr::SceneObject* link : rt().findAllWithTag("Chain")) {
            const pr::Vec3 d = link->transform().position() - at;
            if (d.y > 0 && glm::length(pr::Vec2(d.x, d.z)) < kChainReach) return link;
        }
        return nullptr;
    }

    // The fire key held for one frame: the gun controller fires in that frame's update.
    FrameCost fire() {
        pr::Input::state().keyDown(pr::Key::Space);
        const FrameCost cost = step();
        pr::Input::state().keyUp(pr::Key::Space);
        return cost;
    }

    void breakBottle(pr::SceneObject& bottle, FrameLog& log) {
        const std::string name = nameOf(bottle);
        const int before = level_->shotBottles;
        waitForGate(log);
        if (aimAt(bottle, log)) {
            log.add(fire());
        } else {
            pr::SceneObject* chain = chainOver(bottle);
            if (!chain || !aimAt(*chain, log)) failLoudly("bottle " + name + " cannot be hit from the firing point");
            log.add(fire());
            for (int i = 0; i < framesIn(3) && level_->shotBottles <= before; ++i) log.add(step());
        }
        if (level_->shotBottles <= before) failLoudly("the shot at bottle " + name + " did not break it");
    }

    Finale finalShot(pr::SceneObject& bottle, FrameLog& play) {
        const std::string name = nameOf(bottle);
        waitForGate(play);
        if (!aimAt(bottle, play)) failLoudly("the farthest bottle, " + name + ", cannot be hit from the firing point");
        if (!shooter_->isFinalShot()) failLoudly("bottle " + name + " is not the level's last counted one");
        const float distance = glm::length(shooter_->aimRay()->point - shooter_->PlayerCamera->transform().position());
        const bool ride = distance > shooter_->minimumSlowMotionDistance;  // the bar's bottles stand too near
        const pr::Ref<ExplosionBottle> group = bottle.getComponentInParent<ExplosionBottle>();

        Finale f;
        f.frames.add(fire());
        while (!group->broken()) {
            if (ride && f.rideFrames == 0 && f.frames.count() > framesIn(0.5f)) failLoudly("the bullet ride never started");
            if (f.frames.count() > framesIn(10)) failLoudly("bottle " + name + " never broke after the final shot");
            f.frames.add(step());
            if (!group) failLoudly("bottle " + name + "'s group went away before it broke");
            f.rideFrames += shooter_->isShoot ? 1 : 0;
        }
        if (ride != (f.rideFrames > 0))
            failLoudly("bottle " + name + ", " + std::to_string(distance) + " m away, broke " +
                       (ride ? "without" : "after") + " a bullet ride");
        f.burstFrame = f.frames.count() - 1;
        f.frames.add(step());  // the first physics step with the pieces free
        f.activeBodiesAtBurst = activeBodies(rt());
        f.particlesAtBurst = liveParticles(rt());
        f.drawCallsAtBurst = game_->renderer() ? game_->renderer()->lastFrameStats().drawCalls : 0;
        stepFor(kAfterBurstSeconds - kStep, f.frames);
        return f;
    }

    std::unique_ptr<pr::Game> game_;
    LevelManager* level_ = nullptr;
    ShootingMechanism* shooter_ = nullptr;
    SwipeRotation* aim_ = nullptr;
    double loadMilliseconds_ = 0;
};

constexpr int kLevels = kModes * kLevelsPerMode;
LevelId levelAt(int index) { return {index / kLevelsPerMode + 1, index % kLevelsPerMode + 1}; }

const std::array<LevelContents, kLevels>& levelSurvey() {
    static const std::array<LevelContents, kLevels> survey = [] {
        std::array<LevelContents, kLevels> s;
        for (int i = 0; i < kLevels; ++i) s[i] = RangeRun(levelAt(i), true).contents();
        return s;
    }();
    return survey;
}

// PRECINCT_SHOOTING_LEVEL=<mode>:<level> names the level to time and skips
// the survey, for repeated runs while working on one level.
LevelId busiestLevel() {
    if (const char* named = std::getenv("PRECINCT_SHOOTING_LEVEL")) {
        LevelId id;
        if (std::sscanf(named, "%d:%d", &id.mode, &id.level) == 2) return id;
        failLoudly(std::string("PRECINCT_SHOOTING_LEVEL=") + named + ": expected <mode>:<level>, such as 2:20");
    }
    const auto& s = levelSurvey();
    const auto busiest = std::max_element(s.begin(), s.end(), [](const LevelContents& a, const LevelContents& b) {
        return a.busyness() < b.busyness();
    });
    return levelAt(static_cast<int>(busiest - s.begin()));
}

void reportLevel(benchmark::State& state, LevelId id) {
    state.counters["mode"] = id.mode;
    state.counters["level"] = id.level;
}

// One line per level (the argument counts through mode 1, then mode 2):
// what it holds, timed by the frames that load it.
void BM_LevelContents(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const LevelContents& c = levelSurvey()[index];
    for (auto _ : state) state.SetIterationTime(c.loadMilliseconds / 1e3);
    const LevelId id = levelAt(index), busiest = busiestLevel();
    reportLevel(state, id);
    state.counters["bottles"] = c.bottles;
    state.counters["people"] = c.people;
    state.counters["effects"] = c.effects;
    state.counters["rigid_bodies"] = c.bodies;
    state.counters["objects"] = c.objects;
    state.counters["busyness"] = c.busyness();
    state.counters["busiest"] = id.mode == busiest.mode && id.level == busiest.level ? 1 : 0;
}

// The worst frame of several finales, and where it fell after the shot.
struct WorstFrame {
    double cost = -1;
    int afterShot = 0;
    void consider(const FrameLog& finale, double (*of)(const FrameCost&)) {
        if (finale.worst(of) <= cost) return;
        cost = finale.worst(of);
        afterShot = finale.worstIndex(of);
    }
};

// Each iteration plays the busiest level afresh; the time is the finale's frames.
void BM_BusiestLevelFinalShotHeadless(benchmark::State& state) {
    const LevelId level = busiestLevel();
    FrameLog finale, play;
    double burstFrames = 0, rideFrames = 0, bodies = 0, particles = 0;
    WorstFrame worstWall, worstCpu;
    for (auto _ : state) {
        const Episode e = RangeRun(level, true).playToTheBurst();
        const FrameLog& f = e.finale.frames;
        state.SetIterationTime(f.mean(frameOf) * f.count() / 1e3);
        worstWall.consider(f, frameOf);
        worstCpu.consider(f, cpuOf);
        burstFrames += f.at(e.finale.burstFrame).frame;
        rideFrames += e.finale.rideFrames;
        bodies += e.finale.activeBodiesAtBurst;
        particles += e.finale.particlesAtBurst;
        finale.append(f);
        play.append(e.play);
    }
    const double runs = static_cast<double>(state.iterations());
    reportLevel(state, level);
    state.counters["frames"] = finale.count() / runs;
    state.counters["ride_frames"] = rideFrames / runs;
    state.counters["mean_frame_us"] = finale.mean(frameOf) * 1e3;
    state.counters["worst_frame_us"] = worstWall.cost * 1e3;
    state.counters["worst_frame_after_shot"] = worstWall.afterShot;
    state.counters["mean_cpu_us"] = finale.mean(cpuOf) * 1e3;
    state.counters["worst_cpu_us"] = worstCpu.cost * 1e3;
    state.counters["worst_cpu_after_shot"] = worstCpu.afterShot;
    state.counters["burst_frame_us"] = burstFrames / runs * 1e3;
    state.counters["active_bodies_at_burst"] = bodies / runs;
    state.counters["particles_at_burst"] = particles / runs;
    state.counters["play_mean_frame_us"] = play.mean(frameOf) * 1e3;
    state.counters["play_worst_frame_us"] = play.worst(frameOf) * 1e3;
}

// Median and P99 of the phase's frames (the runtime's frame and the
// present), their split, and the GPU timer where there is a GPU to time.
void reportWindowedPhase(benchmark::State& state, const std::string& phase, const FrameLog& log, bool gpu) {
    bench::FrameTimes totals;
    for (int i = 0; i < log.count(); ++i) totals.add(log.at(i).total());
    totals.report(state, phase);
    state.counters[phase + "_frame_ms"] = log.mean(frameOf);
    state.counters[phase + "_present_ms"] = log.mean(presentOf);
    if (gpu) state.counters[phase + "_gpu_ms"] = log.meanGpu();
    state.counters[phase + "_worst_ms"] = log.worst(totalOf);
}

void BM_BusiestLevelWindowed1280x720(benchmark::State& state) {
    pr::DeviceServices::setVSyncCount(0);
    const LevelId level = busiestLevel();
    for (auto _ : state) {
        const bench::FrameTimes floor = bench::bareWindowFrames(300);
        RangeRun run(level, false);
        if (!run.opened() || floor.count() == 0) {
            state.SkipWithError("no display opened (run under xvfb-run)");
            break;
        }
        const bool gpu = !pr::Window::isSoftwareRenderer(); // a software timer query times no GPU
        const Episode e = run.playToTheBurst();
        const FrameLog& f = e.finale.frames;
        state.SetIterationTime(f.mean(totalOf) * f.count() / 1e3);
        reportLevel(state, level);
        floor.report(state, "floor");
        reportWindowedPhase(state, "aiming", e.play, gpu);
        reportWindowedPhase(state, "finale", f, gpu);  // the shot, the ride, the burst and 1 s after
        state.counters["burst_frame_ms"] = f.at(e.finale.burstFrame).total();
        state.counters["finale_worst_after_shot"] = f.worstIndex(totalOf);
        state.counters["draw_calls_at_burst"] = e.finale.drawCallsAtBurst;
        state.counters["render_scale"] = run.game().renderer()->renderScale();
    }
}

// Peak memory of a fresh process: the busiest level played to one second
// after its burst in a window, and a bare window clearing the screen.
double busiestLevelPeakRss() {
    pr::DeviceServices::setVSyncCount(0);
    RangeRun run(busiestLevel(), false);
    if (!run.opened()) return -1;
    run.playToTheBurst();
    return bench::peakRssMegabytes();
}

double bareWindowPeakRss() {
    if (bench::bareWindowFrames(120).count() == 0) return -1;
    return bench::peakRssMegabytes();
}

const bool probesRegistered = [] {
    bench::registerProbe("busiest-level-rss", busiestLevelPeakRss);
    bench::registerProbe("bare-window-rss", bareWindowPeakRss);
    return true;
}();

void BM_BusiestLevelPeakMemory(benchmark::State& state) {
    // The fresh process plays the level it is given; surveying the forty
    // first would count their memory too.
    const LevelId busiest = busiestLevel();
    const std::string named = std::to_string(busiest.mode) + ":" + std::to_string(busiest.level);
    setenv("PRECINCT_SHOOTING_LEVEL", named.c_str(), 1);
    double level = 0, floor = 0;
    for (auto _ : state) {
        floor = bench::probe("bare-window-rss");
        level = bench::probe("busiest-level-rss");
        state.SetIterationTime(1e-3);
    }
    if (!(level > 0) || !(floor > 0)) {
        state.SkipWithError("no display opened (run under xvfb-run)");
        return;
    }
    reportLevel(state, busiestLevel());
    state.counters["peak_rss_mb"] = level;
    state.counters["floor_peak_rss_mb"] = floor;
    state.counters["above_floor_mb"] = level - floor;
}

} // namespace

BENCHMARK(BM_LevelContents)->DenseRange(0, kLevels - 1)->ArgName("index")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestLevelFinalShotHeadless)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestLevelWindowed1280x720)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestLevelPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::benchMain(argc, argv); }
