// The shipped first level of the range played by an input script through
// the program, headless: swiping onto each bottle and pressing the fire
// button earns three stars and opens the second level.
#include "app/RunProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace pr {
namespace {

TEST(ScriptedLevel, FirstRangeLevelWithThreeStars) {
    const TempDataFolder data;
    runProgram(data.flag() + " prefs set --int ZarmekCURRENT_MODE 1");
    runProgram(data.flag() + " prefs set --int CURRENT_LEVEL 1");
    runProgram("--headless --scene Mode1 --window 1920x1080 --ads unavailable --frames 1500 " + data.flag() +
               " --script " PRECINCT_FIXTURES_DIR "/shooting/level1_three_stars.txt");
    EXPECT_EQ(runProgram(data.flag() + " prefs get ZarmekSTAR_MODE1LEVEL1").out, "3\n");
    EXPECT_EQ(runProgram(data.flag() + " prefs get ZarmekUNLOCK_LEVEL1").out, "2\n");
}

} // namespace
} // namespace pr
