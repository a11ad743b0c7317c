// Stored values far out of their range, played through the program from the
// agreement screen into the shooting home and a level, and through the
// driving home into a mission's reward: nothing hangs, and what was stored
// stays stored unless the game itself writes a new value.
#include "app/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace pr {
namespace {

TEST(StoredValues, OutOfRangeProgressPlaysThroughTheShootingHomeAndIsNotRewritten) {
    const auto dir = std::filesystem::temp_directory_path() / ("precinct-stored-values-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string data = "--data-dir " + dir.string();
    const struct {
        const char* key;
        const char* value;
    } stored[] = {
        {"ZarmekUNLOCK_LEVEL1", "2147483647"},
        {"ZarmekUNLOCK_LEVEL2", "2147483647"},
        {"ZarmekSTAR_MODE1LEVEL1", "1000000"},  // the level played: more than its new three stars
        {"ZarmekSTAR_MODE1LEVEL2", "-7"},
    };
    for (const auto& s : stored) ASSERT_EQ(runProgram(data + " prefs set " + s.key + " " + s.value).status, 0) << s.key;

    // The shooting home counts stars up to the unlocked level on the way in.
    const ProgramRun play = runProgram("--headless --fixed-dt 0.02 --debug-keys --frames 3000 " + data +
                                       " --script " PRECINCT_FIXTURES_DIR "/app/first_level.script");
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(play.err.find("command skipped"), std::string::npos) << "the play did not reach the level: " << play.err;
    for (const auto& s : stored) EXPECT_EQ(runProgram(data + " prefs get " + s.key).out, std::string(s.value) + "\n") << s.key;
    std::filesystem::remove_all(dir);
}

TEST(StoredValues, OutOfRangeDrivingKeysPlayThroughTheDrivingHomeIntoAMissionsReward) {
    const auto dir = std::filesystem::temp_directory_path() / ("precinct-stored-driving-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string data = "--data-dir " + dir.string();
    const struct {
        const char* key;
        const char* value;
        const char* after;  // what the play leaves
    } stored[] = {
        {"FirstRun", "3", "3"},
        {"CarID", "99", "0"},                                // the garage's Select keeps the car it shows
        {"ArrivalLevelNum", "2147483647", "2147483647"},     // every level open; finishing one unlocks nothing more
        {"ParkingLevelNum", "2147483647", "2147483647"},     // counted through when the mission starts
        {"Tcoins", "2147483000", "2147483647"},              // the reward and its doubling stop at the top
    };
    for (const auto& s : stored) ASSERT_EQ(runProgram(data + " prefs set " + s.key + " " + s.value).status, 0) << s.key;

    const ProgramRun play = runProgram("--headless --fixed-dt 0.02 --debug-keys --frames 3000 --ads complete " + data +
                                       " --script " PRECINCT_FIXTURES_DIR "/app/mission_reward.script");
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(play.err.find("command skipped"), std::string::npos) << "the play did not reach the reward: " << play.err;
    for (const auto& s : stored) EXPECT_EQ(runProgram(data + " prefs get " + s.key).out, std::string(s.after) + "\n") << s.key;
    EXPECT_EQ(runProgram(data + " prefs get LevelStarAR0").out, "3\n");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace pr
