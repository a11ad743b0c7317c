// The first range level played end to end through the program, headless, on
// a fresh data folder: the input script goes from the agreement screen to the
// complete panel's Next, and the store must hold what that run earned.
#include "app/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pr {
namespace {

// Plays the script on the store of `data` ("--data-dir DIR"); the store's dump after it.
std::string playFirstLevel(const std::string& data) {
    // Far more frames than the script's 22 s at 0.02 s: its quit ends the run.
    const ProgramRun play = runProgram("--headless --fixed-dt 0.02 --debug-keys --frames 3000 " + data +
                                       " --script " PRECINCT_FIXTURES_DIR "/app/first_level.script");
    EXPECT_EQ(play.status, 0) << play.err;
    // Every tap found its element on the screen it was meant for.
    EXPECT_EQ(play.err.find("command skipped"), std::string::npos) << play.err;

    const ProgramRun dump = runProgram(data + " prefs dump");
    EXPECT_EQ(dump.status, 0) << dump.err;
    return dump.out;
}

TEST(FirstLevelScript, PlayedFromTheFirstScreenItStoresStarsUnlockAndCoins) {
    const TempDataFolder folder;
    const std::string data = folder.flag();

    const std::string dump = playFirstLevel(data);
    auto stored = storedValues(dump);
    // Three bottles with three of the five bullets, well inside the time.
    EXPECT_EQ(stored["ZarmekSTAR_MODE1LEVEL1"], "3") << dump;
    EXPECT_EQ(stored["ZarmekUNLOCK_LEVEL1"], "2") << dump;
    EXPECT_EQ(stored["CURRENT_LEVEL"], "2") << dump;
    // Three stars on level 1 of mode 1 pay 1400 coins; the level menus double
    // them and credit them once, on top of the home's first-run 200.
    constexpr int kFirstRunWallet = 200;
    constexpr int kThreeStarsOnLevel1 = 1400;
    EXPECT_EQ(stored["Tcoins"], std::to_string(kFirstRunWallet + 2 * kThreeStarsOnLevel1)) << dump;
    // The achievements component the driving home created is the live one
    // and records the first completed range level.
    EXPECT_EQ(stored["Complete_1st_mission"], "1") << dump;

}

// The bar opened the way a player opens it: with 36 stars on the range, the
// first level replayed from the agreement screen on brings up the
// congratulation panel, and the store keeps the bar open for the mode selection.
TEST(FirstLevelScript, ReplayedWithThirtySixRangeStarsItStoresTheBarOpen) {
    const TempDataFolder folder;
    const std::string data = folder.flag();
    for (int level = 1; level <= 12; ++level)
        runProgram(data + " prefs set --int ZarmekSTAR_MODE1LEVEL" + std::to_string(level) + " 3");
    runProgram(data + " prefs set --int ZarmekUNLOCK_LEVEL1 13");

    const std::string dump = playFirstLevel(data);
    auto stored = storedValues(dump);
    EXPECT_EQ(stored["ZarmekUNLOCK_MODE2"], "1") << dump;
    // The replay keeps the range's own progress.
    EXPECT_EQ(stored["ZarmekUNLOCK_LEVEL1"], "13") << dump;

}

} // namespace
} // namespace pr
