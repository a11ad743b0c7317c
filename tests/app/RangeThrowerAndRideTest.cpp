// Two faults of the shooting range, played from the agreement screen on
// through the driving home and Training: the thrower's bottle must wait out
// the briefing and be shot to count, and the final shot's ride can neither
// be paused into full speed nor run on unseen and unheard behind a window
// that lost the focus. The scripts press every button; the test only turns
// the gun's aim, as a player's swipe would.
#include "app/Game.h"
#include "level/LevelManager.h"
#include "level/LevelUIManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/ShootingMechanism.h"
#include "shooting/SwipeRotationGun.h"
#include "targets/BottleThrough.h"
#include "targets/ExplosionBottle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace pr {
namespace {

constexpr float kStep = 0.02f;

// The game on a fresh data folder, played by one of the range scripts.
class RangeRun {
public:
    explicit RangeRun(const std::string& script)
        : data_(std::filesystem::temp_directory_path() / ("precinct-range-" + script)) {
        std::filesystem::remove_all(data_);
        Options options;
        options.headless = true;
        options.fixedDt = kStep;
        options.dataDir = data_;
        options.script = std::string(PRECINCT_FIXTURES_DIR "/app/") + script + ".script";
        game_ = std::make_unique<Game>(options);
    }
    ~RangeRun() {
        game_.reset();
        std::filesystem::remove_all(data_);
    }

    bool open() { return game_->open(); }
    Runtime& rt() { return game_->runtime(); }

    // Runs to `seconds` of script time, calling `eachFrame` before every frame.
    void runTo(float seconds, const std::function<void()>& eachFrame = {}) {
        for (; frame_ < static_cast<int>(seconds / kStep + 0.5f); ++frame_) {
            if (eachFrame) eachFrame();
            game_->step(kStep);
        }
    }

    // Turns the gun onto `point`, as a swipe that ends there would.
    void aimAt(const Vec3& point) {
        auto* aim = rt().findObjectOfType<SwipeRotationGun>();
        if (!aim || !aim->targetPlayer) return;
        Transform& player = aim->targetPlayer->transform();
        player.lookAt(point);
        const Vec3 euler = player.eulerAngles();
        const float pitch = euler.x > 180 ? euler.x - 360 : euler.x;
        float yaw = euler.y;
        if (aim->isMinisMax && yaw < aim->minY) yaw += 360;
        aim->x = aim->xx = pitch;
        aim->y = aim->yy = yaw;
        player.setEulerAngles(Vec3(pitch, yaw, 0));
    }

    LevelManager* level() { return rt().findObjectOfType<LevelManager>(); }
    ShootingMechanism* shooter() { return rt().findObjectOfType<ShootingMechanism>(); }

private:
    std::filesystem::path data_;
    std::unique_ptr<Game> game_;
    int frame_ = 0;
};

Vec3 middleOf(const ExplosionBottle& group) {
    const Transform& bottle = group.standerBottle->transform();
    return bottle.position() + bottle.rotation() * Vec3(0, 0.25f, 0);
}

TEST(RangeThrower, TheThrownBottleWaitsForTheClockAndCountsOnlyWhenShot) {
    RangeRun run("range_thrower");
    ASSERT_TRUE(run.open());
    PlayerPrefHelper::setLevelUnLocked(1, 10);

    // 13 s: the briefing of level 10 has been up for a while.
    run.runTo(13);
    LevelManager* level = run.level();
    auto* thrower = run.rt().findObjectOfType<BottleThrough>();
    ASSERT_NE(level, nullptr) << "level 10 did not open";
    ASSERT_NE(thrower, nullptr);
    // A bottle that breaks goes a second later: held by a reference that notices.
    const Ref<ExplosionBottle> thrown = thrower->rigiBody->object().getComponentInParent<ExplosionBottle>();
    ASSERT_TRUE(thrown && !thrown->broken()) << "broke during the briefing";
    const Vec3 onTheLauncher = middleOf(*thrown);
    run.runTo(14);
    EXPECT_FALSE(level->isTimeStart);
    ASSERT_TRUE(thrown && !thrown->broken()) << "broke during the briefing";
    EXPECT_LT(glm::length(middleOf(*thrown) - onTheLauncher), 0.01f) << "thrown during the briefing";

    // OK at 14.5 s: it flies, lands whole and counts for nothing.
    float highest = onTheLauncher.y;
    run.runTo(17, [&] {
        if (thrown && !thrown->broken()) highest = std::max(highest, middleOf(*thrown).y);
    });
    EXPECT_GT(highest, onTheLauncher.y + 0.5f) << "not thrown";
    ASSERT_TRUE(thrown && !thrown->broken()) << "broke on landing";
    EXPECT_EQ(level->shotBottles, 0);

    // The fire button at 17.5 s, aimed at where it lies.
    run.runTo(17.6f, [&] {
        if (thrown && !thrown->broken()) run.aimAt(middleOf(*thrown));
    });
    EXPECT_TRUE(!thrown || thrown->broken());
    EXPECT_EQ(level->shotBottles, 1);
    EXPECT_EQ(level->maxBullet - level->leftBullets, 1);
}

struct RideMoment {
    float at;  // script seconds
    const char* what;
    bool riding;
    float timeScale;  // 0: held; the ride's own scale; 1 once it is over
    bool silent;
};

// The pause button goes with the rest of the HUD for the ride, so a resume
// cannot end its slow motion; a window losing the focus holds the ride
// still and silent and lets it go on as it was; a key cuts it short, as any
// key does, and pauses nothing.
TEST(RangeRide, TheRideHasNoPauseAndALostFocusHoldsItsSlowMotion) {
    RangeRun run("range_ride_pause");
    ASSERT_TRUE(run.open());
    run.runTo(14.2f);
    ShootingMechanism* shooter = run.shooter();
    ASSERT_NE(shooter, nullptr) << "level 1 did not open";
    SceneObject* pauseButton = run.rt().find("ModeCanvas/PlayOverlay/PauseButton");
    ASSERT_NE(pauseButton, nullptr);
    EXPECT_TRUE(pauseButton->activeInHierarchy());

    // The shots at 15, 16 and 17 s, each at the nearest standing bottle.
    run.runTo(17.06f, [&] {
        ExplosionBottle* nearest = nullptr;
        const Vec3 eye = shooter->PlayerCamera->transform().position();
        for (ExplosionBottle* group : run.rt().findObjectsOfType<ExplosionBottle>())
            if (!group->broken() && group->standerBottle->compareTag("Bottle") &&
                (!nearest || glm::length(middleOf(*group) - eye) < glm::length(middleOf(*nearest) - eye)))
                nearest = group;
        if (nearest) run.aimAt(middleOf(*nearest));
    });

    const float rideScale = shooter->slowMotionTime;
    const RideMoment moments[] = {{17.1f, "riding", true, rideScale, false},
                                  {17.5f, "focus lost", true, 0, true},
                                  {17.66f, "focus back", true, rideScale, false},
                                  {17.76f, "P pressed", false, 1, false}};
    for (const RideMoment& m : moments) {
        run.runTo(m.at);
        EXPECT_EQ(shooter->isShoot, m.riding) << m.what;
        EXPECT_FALSE(pauseButton->activeInHierarchy()) << m.what;
        EXPECT_FALSE(LevelUIManager::LevelUIManagerIns->isPause) << m.what;
        EXPECT_FLOAT_EQ(Time::timeScale(), m.timeScale) << m.what;
        EXPECT_EQ(AudioSystem::of(run.rt()).mixer().silenced(), m.silent) << m.what;
    }

    // The bottle bursts and the level is won with three stars.
    run.runTo(24);
    EXPECT_EQ(PlayerPrefHelper::getLevelStar(1, 1), 3);
}

} // namespace
} // namespace pr
