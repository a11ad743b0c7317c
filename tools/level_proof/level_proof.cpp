// Proves that every level of the shooting range can be won with three stars:
// each level is opened the way the level menus open it, its briefing is
// closed, and every counted target is aimed at through the gun's aim (set
// directly, within the level's turning limits) and shot through the fire
// button, nearest first (a thrown bottle where it is at that moment, in the
// air or where it came to rest), reloading like a player when the magazine is empty;
// a target hidden behind a person is reached by dropping the chain sign
// that hangs over it.
// A target is only fired at when the aim ray meets it first, so people and
// gas cylinders are never hit, and each must come into sight during the
// briefing, so no order of shots leaves one hidden for good; the crosshair
// must not start on a person or a gas cylinder. Headless, 60
// frames a second of game time.
//
//   precinct_level_proof [--mode M] [--level N] [--shots DIR]
//
// With --shots the levels run in a 1280x720 window (under xvfb-run on a
// machine without a display) and DIR receives the view after the briefing
// and, every third of a second, the final shot's bullet ride, and the result.
//
// One line per level: its targets, people, bullets and time limit, the
// bullets and seconds the proof used, the smallest counted target's height
// in pixels at 1280x720 from the shooter's place, whether the final shot's
// bullet ride happened, the stars, and what went wrong. The status is 1 when
// any level could not be won with three stars or has a target too small to read.
#include "app/Game.h"
#include "level/LevelManager.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Button.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/Gun.h"
#include "shooting/ShootingMechanism.h"
#include "shooting/SwipeRotationGun.h"
#include "targets/BarTander.h"
#include "targets/ExplosionBottle.h"
#include "targets/ShootablePerson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kHeight = 720;  // of the 1280x720 window the readability is measured for
// A counted target must stand at least this tall on a 720-line screen.
constexpr float kReadablePixels = 20;

struct Result {
    int targets = 0, people = 0, bullets = 0;
    float timeLimit = 0;
    int bulletsUsed = 0;
    float secondsUsed = 0;
    float smallestPixels = 0;
    bool ride = false;
    int stars = 0;
    std::string problem;
};

// Where the screenshots go; empty: none, and no window.
fs::path shotsDir;

std::string shotName(int mode, int level, const std::string& what) {
    char name[64];
    std::snprintf(name, sizeof name, "m%d_l%d_%s.png", mode, level, what.c_str());
    return (shotsDir / name).string();
}

bool rideUnderWay(const ShootingMechanism& s);

// The level being played: the game, the gun and its aim, and what the
// frames have shown of the final shot's ride.
struct Level {
    pr::Game& game;
    pr::Ref<ShootingMechanism> shooter;  // goes with the level scene when the level ends
    SwipeRotationGun& aim;
    int mode, level;
    bool ride = false;
    int rideFrames = 0;

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (!shotsDir.empty() && shooter && rideUnderWay(*shooter) && rideFrames++ % 20 == 0)
                pr::ScreenCapture::request(shotName(mode, level, "ride" + std::to_string(rideFrames / 20)));
            game.step(kStep);
            if (shooter && shooter->isShoot) ride = true;
        }
    }
};

// The game as the command line opens it, headless unless screenshots are
// wanted; no interstitial over a level's briefing.
std::unique_ptr<pr::Game> openGame(const std::string& scene, const fs::path& dataDir) {
    std::vector<std::string> args = {"--scene", scene, "--fixed-dt", std::to_string(kStep), "--window", "1280x720",
                                     "--ads", "unavailable", "--data-dir", dataDir.string()};
    if (shotsDir.empty()) args.push_back("--headless");
    pr::ParseResult parsed = pr::parseCommandLine(args);
    if (!parsed.options) return nullptr;
    auto game = std::make_unique<pr::Game>(*parsed.options);
    return game->open() ? std::move(game) : nullptr;
}

// The standing counted bottles: groups whose bottle is tagged "Bottle" and not yet broken.
std::vector<ExplosionBottle*> countedTargets(pr::Runtime& rt) {
    std::vector<ExplosionBottle*> targets;
    for (ExplosionBottle* group : rt.findObjectsOfType<ExplosionBottle>())
        if (!group->broken() && group->standerBottle && group->standerBottle->compareTag("Bottle"))
            targets.push_back(group);
    return targets;
}

pr::Vec3 centreOf(const ExplosionBottle& group) {
    const pr::SceneObject& bottle = *group.standerBottle;
    const auto* box = bottle.getComponent<pr::BoxCollider>();
    const pr::Vec3 centre = box ? box->center : pr::Vec3(0);
    return bottle.transform().position() + bottle.transform().rotation() * centre;
}

float heightOf(const ExplosionBottle& group) {
    const auto* box = group.standerBottle->getComponent<pr::BoxCollider>();
    return box ? box->size.y * group.standerBottle->transform().lossyScale().y : 0;
}

// Turns the aim onto `point` as far as the level's limits allow; false when
// the point lies outside them.
bool aimAt(Level& l, const pr::Vec3& point) {
    pr::Transform& player = l.aim.targetPlayer->transform();
    player.lookAt(point);
    pr::Vec3 euler = player.eulerAngles();
    float pitch = euler.x > 180 ? euler.x - 360 : euler.x;
    float yaw = std::fmod(euler.y + 360, 360.0f);
    if (l.aim.isMinisMax && yaw < l.aim.minY) yaw += 360;
    if (pitch < std::min(l.aim.minX, l.aim.maxX) - 0.01f || pitch > std::max(l.aim.minX, l.aim.maxX) + 0.01f ||
        yaw < std::min(l.aim.minY, l.aim.maxY) - 0.01f || yaw > std::max(l.aim.minY, l.aim.maxY) + 0.01f)
        return false;
    l.aim.x = l.aim.xx = pitch;
    l.aim.y = l.aim.yy = yaw;
    player.setEulerAngles(pr::Vec3(pitch, yaw, 0));
    return true;
}

// Aims at the target so that the aim ray meets it first, trying a few
// heights on it; false with what stood in the way in `blocked`.
bool aimAtTarget(Level& l, ExplosionBottle& group, std::string& blocked) {
    const float h = heightOf(group);
    for (float dy : {0.0f, 0.3f, -0.3f, 0.15f, -0.15f}) {
        if (!aimAt(l, centreOf(group) + pr::Vec3(0, dy * h, 0))) {
            if (blocked.empty()) blocked = group.object().path() + " lies outside the aim's limits";
            continue;
        }
        const auto hit = l.shooter->aimRay();
        if (hit && hit->object && hit->object->getComponentInParent<ExplosionBottle>() == &group) return true;
        if (blocked.empty())
            blocked = group.object().path() + " is hidden by " + (hit && hit->object ? hit->object->path() : "nothing");
    }
    return false;
}

// Aims at one of the standing targets, the nearest that can be reached.
// False when none can this frame, with what stood in the way of the nearest.
bool aimAtATarget(Level& l, pr::Runtime& rt, std::string& blocked) {
    std::vector<ExplosionBottle*> targets = countedTargets(rt);
    const pr::Vec3 eye = l.shooter->PlayerCamera->transform().position();
    std::sort(targets.begin(), targets.end(), [&](ExplosionBottle* a, ExplosionBottle* b) {
        return glm::length(centreOf(*a) - eye) < glm::length(centreOf(*b) - eye);
    });
    for (ExplosionBottle* group : targets)
        if (aimAtTarget(l, *group, blocked)) return true;
    return false;
}

// The chain link of a sign hanging over the target, if any.
pr::SceneObject* chainOver(pr::Runtime& rt, const ExplosionBottle& group) {
    for (pr::HingeJoint* joint : rt.findObjectsOfType<pr::HingeJoint>()) {
        pr::SceneObject& link = joint->object();
        const pr::Vec3 d = centreOf(group) - link.transform().position();
        if (link.compareTag("Chain") && std::hypot(d.x, d.z) < 0.4f && d.y < 0) return &link;
    }
    return nullptr;
}

// The crosshair must not start on what fails the level when shot: a first
// shot fired before aiming would end it.
std::string startsOnADanger(const ShootingMechanism& shooter) {
    const auto hit = shooter.aimRay();
    if (hit && hit->object && (hit->object->compareTag("People") || hit->object->compareTag("GasCylinder")))
        return "the crosshair starts on " + hit->object->path();
    return "";
}

// Whether the aim at the target's middle meets another counted target
// first, which a shot clears away.
bool behindATarget(Level& l, ExplosionBottle& group) {
    if (!aimAt(l, centreOf(group))) return false;
    const auto hit = l.shooter->aimRay();
    const ExplosionBottle* first = hit && hit->object ? hit->object->getComponentInParent<ExplosionBottle>() : nullptr;
    return first && first != &group && first->standerBottle && first->standerBottle->compareTag("Bottle");
}

// Every counted target must come into the aim's sight from the shooter's
// place during the briefing (people walk to and fro in the meantime), unless
// a chain sign hangs over it: a bottle for ever behind a person or a wall
// cannot be won fairly, whatever order the player shoots in (one behind
// another bottle comes into sight when that breaks). The aim goes back to
// where the level starts it.
std::string targetNeverInSight(Level& l, pr::Runtime& rt) {
    const pr::Vec3 start = l.aim.targetPlayer->transform().eulerAngles();
    const float x = l.aim.x, y = l.aim.y, xx = l.aim.xx, yy = l.aim.yy;
    std::vector<ExplosionBottle*> unseen = countedTargets(rt);
    std::string blocked;
    for (int frame = 0; frame < 6 * 60 && !unseen.empty(); ++frame) {
        std::erase_if(unseen, [&](ExplosionBottle* t) {
            std::string why;
            const bool seen = aimAtTarget(l, *t, why) || chainOver(rt, *t) || behindATarget(l, *t);
            if (!seen) blocked = why;
            return seen;
        });
        l.step(1);
    }
    l.aim.targetPlayer->transform().setEulerAngles(start);
    l.aim.x = x, l.aim.y = y, l.aim.xx = xx, l.aim.yy = yy;
    return unseen.empty() ? "" : "never in sight during the briefing: " + blocked;
}

// Aims at the chain of a sign that hangs over a standing target, for the
// target that cannot be seen past what stands before it: the falling sign
// breaks it. Each chain is shot once.
bool aimAtAChain(Level& l, pr::Runtime& rt, std::vector<const pr::SceneObject*>& shotChains) {
    for (ExplosionBottle* target : countedTargets(rt)) {
        pr::SceneObject* link = chainOver(rt, *target);
        if (!link || std::find(shotChains.begin(), shotChains.end(), link) != shotChains.end() ||
            !aimAt(l, link->transform().position()))
            continue;
        const auto hit = l.shooter->aimRay();
        if (hit && hit->object == link) {
            shotChains.push_back(link);
            return true;
        }
    }
    return false;
}

// The final shot's ride is under way: from the hidden HUD of its first
// moment to the bullet's arrival.
bool rideUnderWay(const ShootingMechanism& s) {
    return s.isShoot || s.isSlowMotionCameraFollow || (s.canvasUI && !s.canvasUI->activeSelf());
}

// The level has ended, or its final shot is on its way.
bool levelOver(const LevelManager& m, const ShootingMechanism& s) {
    return m.shotBottles >= m.NoOfBottle || rideUnderWay(s) || m.isTimeOver || m.isBulletOver || m.peopleForRevive;
}

Result prove(int mode, int level, const fs::path& dataDir) {
    Result r;
    std::unique_ptr<pr::Game> game = openGame("Mode" + std::to_string(mode), dataDir);
    if (!game) {
        r.problem = "the game did not open";
        return r;
    }
    pr::Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, mode);
    pr::Prefs::setInt(PlayerPrefHelper::CURRENT_LEVEL, level);
    pr::Runtime& rt = game->runtime();
    LevelManager* manager = nullptr;
    for (int i = 0; i < 15 * 60 && !(manager && manager->DetailOkButton); ++i) {
        game->step(kStep);
        const GameManager* gm = GameManager::_Instance.get();
        manager = gm && !gm->isLoading ? rt.findObjectOfType<LevelManager>() : nullptr;
    }
    auto* shooter = rt.findObjectOfType<ShootingMechanism>();
    auto* aim = rt.findObjectOfType<SwipeRotationGun>();
    pr::ui::Button* fire = manager && manager->crosHair && manager->crosHair->childCount() > 0
                               ? manager->crosHair->child(0)->getComponent<pr::ui::Button>()
                               : nullptr;
    if (!manager || !shooter || !aim || !aim->targetPlayer || !shooter->PlayerCamera || !fire) {
        r.problem = "the level did not become playable";
        return r;
    }
    Level l{*game, shooter, *aim, mode, level};
    r.targets = manager->NoOfBottle;
    r.bullets = manager->maxBullet;
    r.timeLimit = manager->maxTime;
    r.people = static_cast<int>(manager->object().getComponentsInChildren<ShootablePerson>(true).size() +
                                manager->object().getComponentsInChildren<BarTander>(true).size());

    // Readability from the shooter's place, before anything moves.
    const pr::Vec3 eye = shooter->PlayerCamera->transform().position();
    const float focal = kHeight / 2.0f / std::tan(shooter->PlayerCamera->fieldOfView / 2 * std::numbers::pi_v<float> / 180);
    r.smallestPixels = 1e9f;
    for (ExplosionBottle* group : countedTargets(rt))
        r.smallestPixels = std::min(r.smallestPixels, heightOf(*group) * focal / glm::length(centreOf(*group) - eye));

    r.problem = startsOnADanger(*shooter);
    if (r.problem.empty()) r.problem = targetNeverInSight(l, rt);
    manager->DetailOkButton->onClick.invoke();  // the briefing's OK starts the countdown
    if (!shotsDir.empty()) pr::ScreenCapture::request(shotName(mode, level, "start"));
    l.step(1);
    int waited = 0;
    std::vector<const pr::SceneObject*> shotChains;
    while (!levelOver(*manager, *shooter)) {
        const bool ready = shooter->currentRecoilTime <= 0 && shooter->currentRelodingTime <= 0;
        if (ready && shooter->currentMagazineSize <= 0) {
            shooter->ReloadGun();  // what R or the drag of the magazine icon does
        } else if (std::string blocked; ready && (aimAtATarget(l, rt, blocked) || aimAtAChain(l, rt, shotChains))) {
            fire->onClick.invoke();
            waited = 0;
        } else if (ready && ++waited > 20 * 60) {
            if (r.problem.empty()) r.problem = "no counted target can be aimed at: " + blocked;
            break;
        }
        l.step(1);
    }
    for (int i = 0; i < 10 * 60 && rideUnderWay(*shooter) && manager->shotBottles < manager->NoOfBottle; ++i) l.step(1);
    r.bulletsUsed = manager->maxBullet - manager->leftBullets;
    r.secondsUsed = manager->maxTime - manager->leftTime;
    const bool personHit = static_cast<bool>(manager->peopleForRevive);
    const bool complete = manager->shotBottles >= manager->NoOfBottle;
    l.step(4 * 60);  // the ride, the burst, the second before the result
    if (!shotsDir.empty()) {
        pr::ScreenCapture::request(shotName(mode, level, "result"));
        l.step(1);
    }
    r.ride = l.ride;
    r.stars = PlayerPrefHelper::getLevelStar(mode, level);
    if (r.problem.empty()) {
        if (personHit) r.problem = "a person was hit";
        else if (!complete) r.problem = "the targets were not all broken within the bullets and time";
        else if (r.stars < 3) r.problem = "fewer than three stars";
        else if (r.smallestPixels < kReadablePixels) r.problem = "a counted target is too small to read";
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    int onlyMode = 0, onlyLevel = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--mode" && i + 1 < argc) onlyMode = std::atoi(argv[++i]);
        else if (a == "--level" && i + 1 < argc) onlyLevel = std::atoi(argv[++i]);
        else if (a == "--shots" && i + 1 < argc) shotsDir = argv[++i];
        else {
            std::fprintf(stderr, "usage: precinct_level_proof [--mode M] [--level N] [--shots DIR]\n");
            return 2;
        }
    }
    const fs::path dataDir = fs::temp_directory_path() / ("precinct-level-proof-" + std::to_string(getpid()));
    std::printf("%-5s %-5s %7s %6s %7s %5s %9s %9s %9s %5s %5s  %s\n", "mode", "level", "targets", "people", "bullets",
                "time", "shots", "seconds", "min px", "ride", "stars", "problem");
    int failed = 0;
    for (int mode = 1; mode <= 2; ++mode)
        for (int level = 1; level <= PlayerPrefHelper::LEVELS_PER_MODE; ++level) {
            if ((onlyMode && mode != onlyMode) || (onlyLevel && level != onlyLevel)) continue;
            fs::remove_all(dataDir);
            const Result r = prove(mode, level, dataDir);
            failed += !r.problem.empty();
            std::printf("%-5d %-5d %7d %6d %7d %5.0f %9d %9.1f %9.1f %5s %5d  %s\n", mode, level, r.targets, r.people,
                        r.bullets, r.timeLimit, r.bulletsUsed, r.secondsUsed, r.smallestPixels, r.ride ? "yes" : "no",
                        r.stars, r.problem.empty() ? "-" : r.problem.c_str());
            std::fflush(stdout);
        }
    fs::remove_all(dataDir);
    return failed ? 1 : 0;
}
