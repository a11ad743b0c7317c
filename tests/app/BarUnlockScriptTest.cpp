// The bar opened the way a player opens it: with 36 stars on the range, the
// first level is replayed from the agreement screen on (the first-level
// script), its result brings up the congratulation panel, and the store
// keeps the bar open for the mode selection.
#include "app/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pr {
namespace {

TEST(BarUnlockScript, ThirtySixStarsOnTheRangeStoreTheBarOpen) {
    std::string dirTemplate = (std::filesystem::temp_directory_path() / "precinct-bar-unlock-XXXXXX").string();
    ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
    const std::filesystem::path dir = dirTemplate;
    const std::string data = "--data-dir " + (dir / "data").string();
    for (int level = 1; level <= 12; ++level)
        runProgram(data + " prefs set --int ZarmekSTAR_MODE1LEVEL" + std::to_string(level) + " 3");
    runProgram(data + " prefs set --int ZarmekUNLOCK_LEVEL1 13");

    const ProgramRun play = runProgram("--headless --fixed-dt 0.02 --debug-keys --frames 3000 " + data +
                                       " --script " PRECINCT_FIXTURES_DIR "/app/first_level.script");
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(play.err.find("command skipped"), std::string::npos) << play.err;

    const ProgramRun dump = runProgram(data + " prefs dump");
    ASSERT_EQ(dump.status, 0) << dump.err;
    auto stored = storedValues(dump.out);
    EXPECT_EQ(stored["ZarmekUNLOCK_MODE2"], "1") << dump.out;
    // The replay keeps the range's own progress.
    EXPECT_EQ(stored["ZarmekUNLOCK_LEVEL1"], "13") << dump.out;

    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace pr
