/*
 * Checks the command line at two depths. parseCommandLine is called directly to see which words it
 * takes and which message it gives for the rest, then runProgram plays whole runs and looks at
 * exit status, error text and stored preferences. The runs tell failures apart by status: 2 for a
 * command line or script that cannot be used, 1 for a scene that does not exist. Runs that store
 * something share a data folder within one test, so a later run can read what an earlier one
 * wrote.
 */
#include "app/CommandLine.h"
#include "app/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace pr {
namespace {

TEST(CommandLine, BadFlagsAndValuesAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames"}, "--frames needs a whole number"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds"},
        {{"--window", "800by600"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "10x10"}, "--window needs WIDTHxHEIGHT"},
        {{"--ads", "maybe"}, "--ads needs complete, skip or unavailable, got \"maybe\""},
        {{"--ads"}, "--ads needs a value: complete, skip or unavailable"},
        {{"--screenshot", "a.png"}, "--screenshot needs --at-frame N"},
        {{"--at-frame", "3"}, "--at-frame goes with --screenshot"},
    };
    for (const Case& c : cases) {
        const ParseResult r = parseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args.front();
        // The expected text is matched as a part of the message, so wording around it may change
        // freely.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, GoodFlagsAreRead) {
    const ParseResult r = parseCommandLine({"--headless", "--scene", "Demo", "--frames", "120", "--fixed-dt", "0.02",
                                            "--window", "800x600", "--ads", "skip", "--data-dir", "/tmp/x", "--debug-keys"});
    // Stops the test here on failure, because the lines below read through r.options.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->debugKeys);
    EXPECT_FALSE(parseCommandLine({"--headless"}).options->debugKeys) << "the test keys are off unless asked for";
    EXPECT_EQ(r.options->scene, "Demo");
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_FLOAT_EQ(r.options->fixedDt, 0.02f);
    EXPECT_EQ(r.options->windowWidth, 800);
    EXPECT_EQ(r.options->ads, "skip");
    // The same --frames 3 ahead of prefs would be the program's own option; here it must reach
    // prefsArgs unparsed.
    const ParseResult prefs = parseCommandLine({"--data-dir", "/tmp/x", "prefs", "set", "--frames", "3"});
    ASSERT_TRUE(prefs.options);
    EXPECT_EQ(prefs.options->command, Options::Command::Prefs);
    EXPECT_EQ(prefs.options->prefsArgs, (std::vector<std::string>{"set", "--frames", "3"}));  // words after prefs are its own
}

TEST(Program, DemoRunsHeadlessAndItsPreferenceWritesAreStored) {
    const auto dir = std::filesystem::temp_directory_path() / ("precinct-app-test-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would bring its old values into the
    // counts expected below.
    std::filesystem::remove_all(dir);
    const std::string data = "--data-dir " + dir.string();
    // 150 frames of 0.02 s give the demo 3 s of game time to reach its second scene.
    EXPECT_EQ(runProgram("--headless --scene Demo --frames 150 --fixed-dt 0.02 " + data).status, 0);
    const ProgramRun dump = runProgram(data + " prefs dump");
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(dump.out.find("demo.runs\tint\t1"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("demo.arrivals\tint\t1"), std::string::npos) << dump.out;  // the second scene was loaded
    EXPECT_EQ(runProgram("--frames x").status, 2);
    EXPECT_EQ(runProgram("--headless --scene NoSuchScene --frames 2 " + data).status, 1);
    std::filesystem::remove_all(dir);
}

TEST(Program, AScriptThatCannotBePlayedIsAUsageErrorWithAClearLine) {
    const auto dir = std::filesystem::temp_directory_path() / ("precinct-bad-scripts-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "typo.script") << "wait 1\ntapp 1 1\n";
    // The three bytes are a UTF-8 byte order mark, which must not become part of the word quit.
    std::ofstream(dir / "bom.script") << "\xEF\xBB\xBFquit\n";
    const struct {
        std::string script;
        std::string message;  // empty: the script plays
    } cases[] = {
        {(dir / "typo.script").string(), (dir / "typo.script").string() + ":2: unknown command 'tapp'"},
        {dir.string(), dir.string() + ": is a folder, not a script file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {(dir / "missing.script").string(), "cannot open the script file"},
        {(dir / "bom.script").string(), ""},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram("--headless --fixed-dt 0.02 --frames 20 --data-dir " + (dir / "data").string() +
                                          " --script " + c.script);
        if (c.message.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.status, 2) << c.script;
        // rfind from position 0 can match only at the very start.
        EXPECT_EQ(run.err.rfind("precinct: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The first line break is also the last character, so the message is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace pr
