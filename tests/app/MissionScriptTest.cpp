// Police missions played the way a player plays them: input scripts from the
// agreement screen through the driving home into "Play2", on the fixed step,
// in this process so each frame can be watched, then a look at what
// `prefs dump` holds. The test keys (F5 ram, F6 crash, F8 drive to the
// destination) stand in for the driving a script cannot see. The checkpoint
// modes, which no front-end control selects, open "Play2" directly.
#include "app/Game.h"
#include "app/RunProgram.h"
#include "driving/AIHealth.h"
#include "driving/CheckPointManger.h"
#include "driving/CheckPointSR.h"
#include "driving/FinishLine.h"
#include "driving/LevelManagerCrime.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace pr {
namespace {

// One frame of game time and the divisor that turns seconds into frame counts: at 0.02 a second
// takes 50 steps, so the 30 s scripts run for about 1500 frames.
constexpr float kStep = 0.02f;
// Stored in the wallet before each ReturningPlayer mission and taken as the base of the pay
// checks, so both sides must use this one constant.
constexpr int kStartCoins = 200;

struct Played {
    // Filled after the game has closed, so it holds what reached the data folder. endScene stays
    // empty if the game could not open.
    std::map<std::string, std::string> stored;
    std::string errors;
    std::string endScene;
    bool skipped() const { return errors.find("command skipped") != std::string::npos; }
    // A missing key reads as -1, so a check such as "greater than 10" fails with its message where
    // at() would throw. The value must be numeric text, since stof throws on anything else.
    float number(const std::string& key) const {
        const auto found = stored.find(key);
        return found == stored.end() ? -1 : std::stof(found->second);
    }
};

// A player who has launched the game before, with these levels unlocked.
struct ReturningPlayer : TempDataFolder {
    // arrivalLevels is a count while level ids start at 0: with 3 unlocked, the highest playable
    // id is 2. FirstRun 3 is the value a first launch leaves behind.
    explicit ReturningPlayer(int arrivalLevels, bool freeRoaming = false) {
        set("myconcent", "2");
        set("FirstRun", "3");
        set("ArrivalLevelNum", std::to_string(arrivalLevels));
        set("Tcoins", std::to_string(kStartCoins));
        if (freeRoaming) set("unlockFree", "2");
    }
};

// Plays `script` for `seconds` of unscaled time, calling `watch` after every frame.
Played play(const TempDataFolder& data, const std::string& script, float seconds,
            const std::function<void(Runtime&)>& watch) {
    Played played;
    // The capture starts before the game is built, so messages from opening count too. The
    // "command skipped" check depends on this text.
    testing::internal::CaptureStderr();
    {
        // The game lives only in this inner block. It is destroyed before the captured errors are
        // collected and before the dump reads the folder, so whatever it writes while closing is
        // included.
        Options options;
        options.headless = true;
        options.fixedDt = kStep;
        options.dataDir = data.dir;
        options.debugKeys = true;
        options.script = PRECINCT_FIXTURES_DIR "/app/" + script;
        Game game(options);
        if (game.open()) {
            // Counts fixed steps, not scaled game time, so a pause or slow motion inside the
            // script does not lengthen the run. watch sees the state that each step left behind.
            for (int frame = 0; frame < static_cast<int>(seconds / kStep); ++frame) {
                game.step(kStep);
                watch(game.runtime());
            }
            played.endScene = game.runtime().scenes().activeSceneName();
        }
    }
    played.errors = testing::internal::GetCapturedStderr();
    played.stored = storedValues(runProgram(data.flag() + " prefs dump").out);
    return played;
}

// The mission controller once the mission scene has started, else null.
LevelManagerCrime* runningMission(Runtime& rt) {
    // The watchers use finishlineObj without a test of their own, so all three conditions matter:
    // the right scene, a live controller and a finish line already linked to it.
    LevelManagerCrime* mission = LevelManagerCrime::StaticInstance.get();
    return rt.scenes().activeSceneName() == "Play2" && mission && mission->finishlineObj ? mission : nullptr;
}

// An absent path counts as not shown, and so does an object that is active itself but sits under
// an inactive parent.
bool shown(Runtime& rt, const char* path) {
    const SceneObject* o = rt.find(path);
    return o && o->activeInHierarchy();
}

// The seven figures of the complete panel, read the first frame it is up.
struct CompletePanel {
    // Latches on the first frame the panel is up, so later frames cannot overwrite the reading.
    // Tests assert it before trusting the other fields.
    bool seen = false;
    // By index, as the tests read them: 0 seconds left, 1 health in percent, 2 criminals busted, 4
    // health bonus, 5 pay for criminals, 6 total.
    std::array<std::string, 7> figure;
    int stars = -1;
    float timeLeft = 0;

    void watch(Runtime& rt) {
        // The runningMission test also guards the reads below, which follow StaticInstance and its
        // finish line without checking them again.
        if (seen || !runningMission(rt) || !shown(rt, "MenuCanvas/Complete")) return;
        seen = true;
        for (int i = 0; i < 7; ++i)
            figure[i] = rt.find(("MenuCanvas/Complete/Card/Figures/F" + std::to_string(i)).c_str())->getComponent<ui::Text>()->text;
        const FinishLine* finish = LevelManagerCrime::StaticInstance->finishlineObj.get();
        stars = finish->StarCounter;
        timeLeft = finish->timeRemaining();
    }
    // Skips whatever precedes the first digit, because amounts appear both as "$100" and as "$
    // 200" and stoi would throw on the sign. In "$ 200" the first digit is at index 2, which
    // leaves "200". Text without a digit throws.
    int money(int i) const { return std::stoi(figure[i].substr(figure[i].find_first_of("0123456789"))); }
};

// What the finish and the settlement store, checked against the panel the player saw.
void expectSettled(const Played& played, const CompletePanel& panel, int level, int bonus) {
    ASSERT_TRUE(panel.seen) << "the complete panel never opened\n" << played.errors;
    const std::string n = std::to_string(level);
    EXPECT_EQ(played.stored.at("LevelStarAR" + n), std::to_string(panel.stars));
    EXPECT_EQ(panel.stars, FinishLine::starsFor(panel.timeLeft));
    // The record is stored in two parts: 1 minute and 12.5 seconds read back as 72.5. The
    // tolerance used below absorbs rounding from the trip through text.
    const float recorded = played.number("ArrivalMinutes" + n) * 60 + played.number("ArrivalSeconds" + n);
    EXPECT_NEAR(recorded, panel.timeLeft, 1e-3f) << "the record is the time left at the finish";
    EXPECT_EQ(panel.figure[0], std::to_string(static_cast<int>(panel.timeLeft)) + " 秒");
    // Ten coins a second, truncated after the multiplication: 42.37 s left pays 423, not 420. With
    // 25 percent health, worth 100, and no criminals the total is 523.
    EXPECT_EQ(panel.money(6), static_cast<int>(panel.timeLeft * 10) + LevelManagerCrime::healthBonus(std::stoi(panel.figure[1]) / 100.0f) + bonus);
    // Checked for equality so that a second payout shows: a total of 523 must leave 723, and
    // paying it twice would leave 1246.
    EXPECT_EQ(played.number("Tcoins"), kStartCoins + panel.money(6)) << "the total is paid once";
    EXPECT_GT(played.number("TimeSpend"), 10) << "leaving a finished mission adds its time";
    EXPECT_GT(played.number("TDistance"), 100) << "the level's length is added";
    EXPECT_EQ(played.endScene, "Home");
}

TEST(MissionScript, AnEmergencyLevelDrivenToItsDestinationStoresItsStarsRecordAndPay) {
    ReturningPlayer data(3);
    CompletePanel panel;
    const Played played = play(data, "mission_emergency.script", 82, [&](Runtime& rt) { panel.watch(rt); });
    EXPECT_FALSE(played.skipped()) << played.errors;
    expectSettled(played, panel, 2, 0);
    EXPECT_EQ(panel.stars, 3) << "the drive keeps a three-star pace";
    // Three levels were unlocked and id 2 is the third, so finishing it raises the count to 4.
    EXPECT_EQ(played.stored.at("ArrivalLevelNum"), "4") << "the highest unlocked level unlocks the next";
    EXPECT_EQ(panel.figure[2], "0") << "no criminals on an emergency call";
}

TEST(MissionScript, APursuitPlayedToTheLastBustSlowsAtTheSecondToLastAndCompletesAtTheLast) {
    ReturningPlayer data(2);
    CompletePanel panel;
    int slowAtBusts = -1;   // criminals busted when the slow motion began
    int slowMotions = 0;
    float lastScale = 1;
    const Played played = play(data, "mission_pursuit.script", 52, [&](Runtime& rt) {
        panel.watch(rt);
        const float scale = Time::timeScale();
        // Counts only the frame on which the scale changes to the bust value, so a slow motion
        // held over many frames counts once. Scales of 1, slow, slow, 1 give one.
        if (scale == AIHealth::kBustTimeScale && lastScale != scale) {
            ++slowMotions;
            slowAtBusts = AIHealth::totalCrashes;
        }
        // Must come after the comparison above, and on every frame, or the change would be missed
        // or counted again.
        lastScale = scale;
    });
    EXPECT_FALSE(played.skipped()) << played.errors;
    EXPECT_EQ(slowMotions, 1) << "only the second-to-last bust slows the game";
    // With two criminals the second-to-last bust is the first, so the counter already stands at 1
    // when the slowdown is noticed.
    EXPECT_EQ(slowAtBusts, 1);
    EXPECT_EQ(panel.figure[2], "2") << "totalCrashes: both criminals busted";
    EXPECT_EQ(panel.figure[5], "$ 200") << "100 per criminal below level 10";
    // The 200 is the two criminals at 100 each, which must appear in the total on top of the time
    // and health pay.
    expectSettled(played, panel, 1, 200);
    EXPECT_EQ(played.stored.at("ArrivalLevelNum"), "3");
}

TEST(MissionScript, TheFirstPursuitsCriminalsWaitForItsCardToClose) {
    // A bare folder, not a ReturningPlayer, so the script starts from a player with nothing
    // stored.
    TempDataFolder data;
    bool cardSeen = false, cardClosed = false;
    // The pointers serve only as keys for telling cars apart. Each car's first active frame fixes
    // the pose that all its later distances are measured from.
    std::map<const SceneObject*, Vec3> startPose;
    float movedUnderCard = 0, movedAfter = 0;
    const Played played = play(data, "mission_first_pursuit.script", 30, [&](Runtime& rt) {
        const LevelManagerCrime* mission = runningMission(rt);
        if (!mission) return;
        const bool card = shown(rt, "HudCanvas/TutorialPursuit");
        for (const auto& car : mission->AIChiefCars) {
            if (!car || !car->activeInHierarchy()) continue;
            Vec3 at = car->transform().position();
            // Height is dropped so that a car sinking onto its springs does not count as movement.
            at.y = 0;
            if (!startPose.count(car.get())) startPose[car.get()] = at;
            const float moved = glm::length(at - startPose[car.get()]);
            // Picks which maximum this frame may raise. Both are measured from the same first
            // pose, so movedAfter is the distance from the start, not from where the car stood
            // when the card closed.
            float& most = card ? movedUnderCard : movedAfter;
            most = std::max(most, moved);
        }
        cardSeen = cardSeen || card;
        // Needs cardSeen, updated just above, so frames before the card appears are not taken for
        // its closing.
        cardClosed = cardClosed || (cardSeen && !card);
    });
    EXPECT_FALSE(played.skipped()) << played.errors;
    ASSERT_TRUE(cardSeen) << "level 1 opens with the pursuit card\n" << played.errors;
    EXPECT_TRUE(cardClosed);
    EXPECT_FALSE(startPose.empty());
    // A car settling on its springs at its pose slides a little; one that drives off covers tens of metres.
    EXPECT_LT(movedUnderCard, 2) << "no criminal drives off under the card";
    EXPECT_GT(movedAfter, 10) << "once it closes they flee";
}

TEST(MissionScript, ATimeOutContinuedLeavesTwentySecondsAndTheNextFreezesAtOnce) {
    ReturningPlayer data(5);
    int failures = 0;
    float freezeAfter = -1;     // game seconds from the first failed panel to the freeze
    double failedAt = 0;
    float clockAfterContinue = -1;
    float scaleAtSecondFailure = -1;
    bool wasFailed = false;
    const Played played = play(data, "mission_timeout.script", 160, [&](Runtime& rt) {
        if (!runningMission(rt)) return;
        const bool failed = shown(rt, "MenuCanvas/Failed/Continue");
        const FinishLine* finish = runningMission(rt)->finishlineObj.get();
        // The increment runs only on the frame the panel appears, because && stops earlier
        // otherwise. The next line relies on the count being up to date, so the two must keep this
        // order.
        if (failed && !wasFailed && ++failures == 1) failedAt = Time::time();
        if (failed && !wasFailed && failures == 2) scaleAtSecondFailure = Time::timeScale();
        // Taken once, at the first frame with the scale at 0. The negative start value marks it as
        // not yet measured.
        if (failures == 1 && freezeAfter < 0 && Time::timeScale() == 0) freezeAfter = static_cast<float>(Time::time() - failedAt);
        // The first frame after the panel closes. The tolerance of 0.05 leaves room for the clock
        // to have run a frame or two since the continue.
        if (!failed && wasFailed && failures == 1) clockAfterContinue = finish->timeRemaining();
        wasFailed = failed;
    });
    EXPECT_FALSE(played.skipped()) << played.errors;
    EXPECT_EQ(failures, 2);
    EXPECT_NEAR(freezeAfter, 9, 0.1f) << "the first failure freezes after 9 s of grace";
    EXPECT_NEAR(clockAfterContinue, 20, 0.05f) << "the continue leaves 0:20";
    EXPECT_EQ(scaleAtSecondFailure, 0) << "after a continue the next failure freezes at once";
    EXPECT_EQ(played.stored.count("LevelStarAR4"), 0u);
    EXPECT_EQ(played.stored.at("ArrivalLevelNum"), "5");
    // Neither the failure nor the continue may change the wallet.
    EXPECT_EQ(played.number("Tcoins"), kStartCoins);
    EXPECT_GT(played.number("TimeSpend"), 100) << "leaving a failed mission adds its time";
    EXPECT_EQ(played.stored.count("TravelledDistance"), 1u);
    EXPECT_EQ(played.endScene, "Home");
}

TEST(MissionScript, ACrashOutContinuedRunsOnAtAQuarterAndFinishesWithItsBonus) {
    ReturningPlayer data(3);
    CompletePanel panel;
    float healthAfterContinue = -1;
    bool runsAfterContinue = false;
    bool controlsWhileFailed = false;
    bool wasFailed = false;
    const Played played = play(data, "mission_crash_continue.script", 90, [&](Runtime& rt) {
        // Comes before the early return so the panel is watched on every frame; it does its own
        // check for a running mission.
        panel.watch(rt);
        if (!runningMission(rt)) return;
        const bool failed = shown(rt, "MenuCanvas/Failed");
        LevelManagerCrime& mission = *runningMission(rt);
        if (failed) controlsWhileFailed = controlsWhileFailed || shown(rt, "Canvas/DriveControls");
        // The single frame on which the failed panel has gone. Everything that must be restored by
        // the continue is read here, before further driving can change it.
        if (!failed && wasFailed) {
            healthAfterContinue = mission.health();
            runsAfterContinue = !mission.isLevelFailed && Time::timeScale() == 1 &&
                                !mission.playerCar->getComponent<Rigidbody>()->isKinematic &&
                                shown(rt, "Canvas/DriveControls");
        }
        wasFailed = failed;
    });
    EXPECT_FALSE(played.skipped()) << played.errors;
    EXPECT_FLOAT_EQ(healthAfterContinue, 0.25f);
    EXPECT_TRUE(runsAfterContinue) << "the car, the clock and the driving controls run again";
    EXPECT_FALSE(controlsWhileFailed) << "the failed panel hides the driving controls";
    // A knock on the way may cost a little more of the quarter.
    EXPECT_GT(std::stoi(panel.figure[1]), 0);
    EXPECT_LE(std::stoi(panel.figure[1]), 25);
    // Expected even if a knock has brought the percentage below 25.
    EXPECT_EQ(panel.figure[4], "$100") << "the health bonus of a quarter";
    expectSettled(played, panel, 2, 0);
}

TEST(MissionScript, FreeRoamingCountsUpMeasuresTheDriveAndLeavesThroughThePausePanel) {
    ReturningPlayer data(1, true);
    float clockAtStart = -1, clockAtEnd = -1, odometer = 0;
    double timeAtStart = 0, timeAtEnd = 0;
    std::string shownDistance;
    const Played played = play(data, "mission_free_roam.script", 30, [&](Runtime& rt) {
        // Frames under the pause panel are left out, so the end values come from the last frame
        // actually driven.
        if (!runningMission(rt) || shown(rt, "MenuCanvas/Pause")) return;
        const LevelManagerCrime& mission = *runningMission(rt);
        const float clock = mission.finishlineObj->timeRemaining();
        if (clockAtStart < 0) {
            clockAtStart = clock;
            timeAtStart = Time::time();
        }
        clockAtEnd = clock;
        timeAtEnd = Time::time();
        odometer = mission.distanceReading();
        shownDistance = rt.find("HudCanvas/Readouts/Distance")->getComponent<ui::Text>()->text;
    });
    EXPECT_FALSE(played.skipped()) << played.errors;
    EXPECT_GT(timeAtEnd - timeAtStart, 15);
    // Compares differences taken on the same two frames, so neither clock needs to start at 0.
    EXPECT_NEAR(clockAtEnd - clockAtStart, timeAtEnd - timeAtStart, 0.05) << "the clock counts the time driven";
    EXPECT_GT(odometer, 20) << "the odometer grows with the drive";
    // The readout truncates twice: 347.9 becomes 347, and the integer division by 10 gives 34.
    EXPECT_EQ(shownDistance, std::to_string(static_cast<int>(odometer) / 10));
    EXPECT_EQ(played.endScene, "Home");
    EXPECT_EQ(played.stored.at("pauseback"), "0") << "free roaming returns to the home panel";
    for (const char* key : {"TravelledDistance", "TimeSpend", "TDistance", "LevelStarAR0"})
        EXPECT_EQ(played.stored.count(key), 0u) << key << ": free roaming neither finishes nor fails";
    EXPECT_EQ(played.number("Tcoins"), kStartCoins);
}

// ---- The checkpoint modes, which no front-end control selects: Play2 opened in them directly ----

class CheckpointModes : public testing::Test {
protected:
    // Declared before game because members are destroyed in reverse order: the game must close
    // while its data folder still exists.
    TempDataFolder data;
    std::unique_ptr<Game> game;
    LevelManagerCrime* mission = nullptr;

    void open(int mode, const char* levelKey, int level) {
        Options options;
        options.headless = true;
        options.fixedDt = kStep;
        options.dataDir = data.dir;
        options.scene = "Play2";
        game = std::make_unique<Game>(options);
        ASSERT_TRUE(game->open());
        // Mode and level are stored after open() and before the first step, so the mission finds
        // them when it starts during the short run below.
        Prefs::setInt("Mode", mode);
        Prefs::setInt(levelKey, level);
        run(0.1f);
        mission = LevelManagerCrime::StaticInstance.get();
        ASSERT_NE(mission, nullptr);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) game->step(kStep);
    }
    // group is the level id and k the gate's position in its chain, both counted from 0.
    SceneObject* gate(int group, int k) {
        return game->runtime().find(("Checkpoints/G" + std::to_string(group) + "/CP" + std::to_string(k)).c_str());
    }
    // The player's car drives through a trigger.
    void driveThrough(SceneObject& trigger) {
        // The car is not moved. Each component on the trigger is told directly that the player's
        // collider has entered, so the result does not depend on steering or physics.
        Collider* body = mission->playerCar->getComponentInChildren<Collider>();
        for (Component* c : trigger.getComponents<Component>()) c->onTriggerEnter(*body);
    }
    bool stripMarker(int k) { return shown(game->runtime(), ("HudCanvas/CheckpointStrip/Marker" + std::to_string(k)).c_str()); }
};

TEST_F(CheckpointModes, ACheckpointLevelSwitchesOnItsChainWhichCountsOnlyInOrder) {
    open(2, "CkPointLevelID", 4);
    SceneObject* group = game->runtime().find("Checkpoints/G4");
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->activeInHierarchy());
    const int gates = group->childCount();
    ASSERT_GE(gates, 2);
    // The strip has four places. With three gates, markers 0 to 2 must show and marker 3 must not.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(stripMarker(k), k < gates) << "the strip shows one marker per gate";

    driveThrough(*gate(4, 0));
    EXPECT_FALSE(stripMarker(0));
    EXPECT_TRUE(gate(4, 1)->getComponent<MeshRenderer>()->enabled()) << "the next gate appears";
    // Gate 1 is still open here, so gate 2 is out of turn. The loop below starts again at 1 and
    // reaches gate 2 in order, when it must count.
    driveThrough(*gate(4, 2));
    EXPECT_FALSE(gate(4, 2)->getComponent<CheckPointSR>()->ischecked) << "a gate taken out of order does not count";
    for (int k = 1; k < gates; ++k) driveThrough(*gate(4, k));
    for (int k = 0; k < gates; ++k) EXPECT_TRUE(gate(4, k)->getComponent<CheckPointSR>()->ischecked) << k;
    EXPECT_TRUE(game->runtime().find("Checkpoints")->getComponent<CheckPointManger>()->isAllCheckPTchecked);
}

TEST_F(CheckpointModes, AParkingLevelUpToFiveFinishesAtItsLastGateAndStoresItsStars) {
    open(3, "ParkingLevelID", 4);
    const int last = game->runtime().find("Checkpoints/G4")->childCount() - 1;
    for (int k = 0; k <= last; ++k) driveThrough(*gate(4, k));
    EXPECT_TRUE(shown(game->runtime(), "HudCanvas/CheckpointStrip/Marker1")) << "parking keeps the strip marker";
    // The finish is a trigger of its own under the last gate, so passing the gates alone does not
    // enter it.
    driveThrough(*gate(4, last)->find("Finish"));
    // About 125 frames, to give the complete panel time to open.
    run(2.5f);
    EXPECT_TRUE(shown(game->runtime(), "MenuCanvas/Complete"));
    EXPECT_EQ(Prefs::getInt("LevelStarPK4"), mission->finishlineObj->StarCounter);
    EXPECT_FALSE(shown(game->runtime(), "HudCanvas/LevelBadge")) << "parking shows no level badge";
}

TEST_F(CheckpointModes, AParkingLevelAboveFiveDoesNotFinishAtItsGate) {
    // Ids count from 0, so 4 is the fifth parking level and 5 the sixth, the first beyond the
    // limit.
    open(3, "ParkingLevelID", 5);
    const int last = game->runtime().find("Checkpoints/G5")->childCount() - 1;
    driveThrough(*gate(5, last)->find("Finish"));
    run(2.5f);
    EXPECT_FALSE(shown(game->runtime(), "MenuCanvas/Complete"));
    // Asks for the key itself, since a stored 0 would look the same as nothing stored if only the
    // number were read.
    EXPECT_FALSE(Prefs::hasKey("LevelStarPK5"));
}

} // namespace
} // namespace pr
