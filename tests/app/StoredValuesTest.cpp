// Stored values far out of their range, played through the program from the
// agreement screen into the shooting home and a level, and through the
// driving home into a mission's reward: nothing hangs, and what was stored
// stays stored unless the game itself writes a new value.
#include "app/RunProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pr {
namespace {

// A stored value, and what a play must leave of it.
struct Stored {
    const char* key;
    const char* value;
    const char* after;
};

// Stores the values in a fresh data folder, plays the script from the first
// screen to its end with the test keys, and checks what is left.
void playOn(const std::vector<Stored>& stored, const std::string& script, const std::string& flags = "") {
    const TempDataFolder data;
    for (const Stored& s : stored) ASSERT_TRUE(data.set(s.key, s.value)) << s.key;
    const ProgramRun play = runProgram("--headless --fixed-dt 0.02 --debug-keys --frames 3000 " + flags + " " +
                                       data.flag() + " --script " PRECINCT_FIXTURES_DIR "/app/" + script);
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(play.err.find("command skipped"), std::string::npos) << "the play did not reach its end: " << play.err;
    for (const Stored& s : stored)
        EXPECT_EQ(runProgram(data.flag() + " prefs get " + s.key).out, std::string(s.after) + "\n") << s.key;
}

// The shooting home counts stars up to the unlocked level on the way in.
TEST(StoredValues, OutOfRangeProgressPlaysThroughTheShootingHomeAndIsNotRewritten) {
    playOn({{"ZarmekUNLOCK_LEVEL1", "2147483647", "2147483647"},
            {"ZarmekUNLOCK_LEVEL2", "2147483647", "2147483647"},
            {"ZarmekSTAR_MODE1LEVEL1", "1000000", "1000000"},  // the level played: more than its new three stars
            {"ZarmekSTAR_MODE1LEVEL2", "-7", "-7"}},
           "first_level.script");
}

TEST(StoredValues, OutOfRangeDrivingKeysPlayThroughTheDrivingHomeIntoAMissionsReward) {
    playOn({{"FirstRun", "3", "3"},
            {"CarID", "99", "0"},                             // the garage's Select keeps the car it shows
            {"ArrivalLevelNum", "2147483647", "2147483647"},  // every level open; finishing one unlocks nothing more
            {"ParkingLevelNum", "2147483647", "2147483647"},  // counted through when the mission starts
            {"Tcoins", "2147483000", "2147483647"},           // the reward and its doubling stop at the top
            {"LevelStarAR0", "0", "3"}},                      // the mission played to its end
           "mission_reward.script", "--ads complete");
}

} // namespace
} // namespace pr
