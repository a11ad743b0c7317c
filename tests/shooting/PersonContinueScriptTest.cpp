// The shipped third level of the range played by an input script through
// the program, headless: the first shot hits the man by the table, the
// person-hit panel's continue plays a rewarded video to its end, and the
// revived run breaks every bottle, so the level's result and coins are stored.
#include "app/RunProgram.h"
#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pr {
namespace {

int storedInt(const std::string& store, const std::string& key) {
    const ProgramRun get = runProgram(store + " prefs get " + key);
    EXPECT_EQ(get.status, 0) << key << ": " << get.err;
    return std::atoi(get.out.c_str());
}

TEST(ScriptedLevel, ThirdRangeLevelContinuedAfterHittingThePerson) {
    const TempDataFolder data;
    const std::string store = data.flag();

    constexpr int kWalletBefore = 300;
    runProgram(store + " prefs set --int ZarmekCURRENT_MODE 1");
    runProgram(store + " prefs set --int CURRENT_LEVEL 3");
    runProgram(store + " prefs set --int Tcoins " + std::to_string(kWalletBefore));

    // Headless frames are 1/60 s, which the script's swipes are worked out
    // for; its quit comes after about 2000 of them.
    const ProgramRun play = runProgram("--headless --scene Mode1 --window 1920x1080 --ads complete --frames 4000 " +
                                       store + " --script " PRECINCT_FIXTURES_DIR
                                               "/shooting/level3_person_continue.txt");
    EXPECT_EQ(play.status, 0) << play.err;
    // Every tap found its element: the person-hit panel's continue was up
    // after the first shot, and the fire button was back after the video.
    EXPECT_EQ(play.err.find("command skipped"), std::string::npos) << play.err;

    // Five bottles with six of the seven bullets (the man took one) and well
    // inside the time: the level's star and the completion star, but not the
    // star for spending no more bullets than there are bottles.
    const int stars = storedInt(store, "ZarmekSTAR_MODE1LEVEL3");
    EXPECT_EQ(stars, 2);
    // The level menus double the level's pay and credit it once.
    EXPECT_EQ(storedInt(store, "Tcoins"), kWalletBefore + 2 * LevelManager::cashEarned(3, 1, stars));
}

} // namespace
} // namespace pr
