// The shipped first level of the range played by an input script through
// the program, headless: swiping onto each bottle and pressing the fire
// button earns three stars and opens the second level.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string run(const std::string& args) {
    std::string out;
    if (FILE* p = popen((std::string(PRECINCT_BINARY) + " " + args + " 2>/dev/null").c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

TEST(ScriptedLevel, FirstRangeLevelWithThreeStars) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "precinct-level1-script";
    std::filesystem::remove_all(data);
    const std::string store = "--data-dir " + data.string();
    run(store + " prefs set --int ZarmekCURRENT_MODE 1");
    run(store + " prefs set --int CURRENT_LEVEL 1");
    run("--headless --scene Mode1 --window 1920x1080 --ads unavailable --frames 1500 " + store +
        " --script " PRECINCT_FIXTURES_DIR "/shooting/level1_three_stars.txt");
    EXPECT_EQ(run(store + " prefs get ZarmekSTAR_MODE1LEVEL1"), "3\n");
    EXPECT_EQ(run(store + " prefs get ZarmekUNLOCK_LEVEL1"), "2\n");
    std::filesystem::remove_all(data);
}

} // namespace
