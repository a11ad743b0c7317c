/*
 * Runs the preference command inside the test process with argument lists and checks its exit
 * status, its two output streams and the files it leaves behind. The fixture's run() keeps nothing
 * between calls, so what one call stores reaches the next through the shared data folder. The
 * expected statuses are 0 for success, 1 for a request that could not be met and 2 for wrong
 * usage.
 */
#include "platform/prefs/PrefsCommand.h"

#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefStore.h"

#include "PrefsTestFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace pr {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public ::testing::Test {
protected:
    Outcome run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int status = runPrefsCommand(args, dataDir, out, err);
        return {status, out.str(), err.str()};
    }

    test::TempDir dir;
    // Built from dir, so it must stay declared after it. The folder itself is not created here,
    // which lets tests check that a command left it absent.
    std::filesystem::path dataDir = dir / "data";
};

TEST_F(PrefsCommandTest, SetGuessesTheTypeUnlessToldAndDumpListsSorted) {
    // Without an option the text decides the type: 42 becomes an int, 99999999999 is too large for
    // a 32-bit int and becomes a float, and 12abc and nan stay strings. An option overrides this,
    // so 42 can be a string and 2 a float.
    const std::vector<std::vector<std::string>> sets = {
        {"set", "i", "42"},          {"set", "neg", "-7"},         {"set", "f", "1.5"},
        {"set", "exp", "1e3"},       {"set", "big", "99999999999"}, {"set", "s", "hello world"},
        {"set", "mixed", "12abc"},   {"set", "word", "nan"},        {"set", "blank", ""},
        {"set", "--string", "ss", "42"}, {"set", "--float", "ff", "2"}, {"set", "--int", "ii", "-3"},
        {"set", "tab", "a\tb\nc\\"}};
    for (const auto& args : sets)
        ASSERT_EQ(run(args).status, 0) << args[1];

    const Outcome dump = run({"dump"});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.err, "");
    // Each entry is key, tab, type, tab, value. Tabs, newlines and backslashes inside a value are
    // escaped, so an entry stays on one line.
    EXPECT_EQ(dump.out,
              "big\tfloat\t1e+11\n"
              "blank\tstring\t\n"
              "exp\tfloat\t1000\n"
              "f\tfloat\t1.5\n"
              "ff\tfloat\t2\n"
              "i\tint\t42\n"
              "ii\tint\t-3\n"
              "mixed\tstring\t12abc\n"
              "neg\tint\t-7\n"
              "s\tstring\thello world\n"
              "ss\tstring\t42\n"
              "tab\tstring\ta\\tb\\nc\\\\\n"
              "word\tstring\tnan\n");
    // Reads the store directly, to show that the type was stored and not just printed.
    EXPECT_EQ(PrefStore::open(prefsFileIn(dataDir)).getInt("i"), 42);
}

TEST_F(PrefsCommandTest, GetPrintsTheValueOrFailsForAMissingKey) {
    ASSERT_EQ(run({"set", "name", "Officer Li"}).status, 0);
    const Outcome found = run({"get", "name"});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, "Officer Li\n");

    const Outcome missing = run({"get", "nothing"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("nothing"), std::string::npos);
}

TEST_F(PrefsCommandTest, ResetDeletesEverything) {
    ASSERT_EQ(run({"set", "a", "1"}).status, 0);
    ASSERT_EQ(run({"set", "b", "x"}).status, 0);
    EXPECT_EQ(run({"reset"}).status, 0);
    EXPECT_EQ(run({"dump"}).out, "");
}

TEST_F(PrefsCommandTest, BadArgumentsAreAOneLineUsageErrorWithStatus2) {
    // Covers wrong argument counts, unknown words and options, and values that do not fit a forced
    // type: 1.5 is accepted as a float when guessed, but not under --int.
    const std::vector<std::vector<std::string>> bad = {
        {},           {"bogus"},          {"dump", "x"},     {"reset", "now"},          {"get"},
        {"get", "a", "b"}, {"set", "k"},  {"set", "a", "b", "c", "d"}, {"set", "--bool", "k", "v"},
        {"set", "--int", "k", "1.5"}, {"set", "--float", "k", "fast"}};
    for (const auto& args : bad) {
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("usage: "), std::string::npos) << outcome.err;
        // The first newline must be the last character, which means exactly one line. An empty
        // text would also pass, since npos equals size() - 1 there; the usage check before it
        // rules that out.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir)); // nothing was touched
}

TEST_F(PrefsCommandTest, AnUnusableDataFolderFailsRatherThanLosingTheWrite) {
    // A regular file stands where the folder should be, so the store cannot be created beneath it.
    test::writeFile(dataDir, "not a folder");
    const Outcome outcome = run({"set", "a", "1"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("cannot use"), std::string::npos) << outcome.err;
}

// Every file in the folder with its bytes.
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    // Keyed by file name, so comparing two maps reveals added, removed and altered files alike.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = test::readFile(entry.path());
    return files;
}

TEST_F(PrefsCommandTest, LookingChangesNothingInTheDataFolder) {
    EXPECT_EQ(run({"dump"}).status, 0);
    EXPECT_EQ(run({"get", "a"}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "no store is made to be looked at";

    std::filesystem::create_directories(dataDir);
    // These bytes do not begin with the SQLite header, so the file cannot be read as a database.
    test::writeFile(prefsFileIn(dataDir), std::string(4096, 'x'));
    const auto before = folderContents(dataDir);
    for (const std::vector<std::string>& look : {std::vector<std::string>{"dump"}, {"get", "a"}}) {
        const Outcome outcome = run(look);
        EXPECT_EQ(outcome.status, 1) << look[0];
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("is damaged"), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("prefs reset"), std::string::npos) << outcome.err;
        EXPECT_EQ(folderContents(dataDir), before) << look[0] << " changed the folder";
    }
    // Both looks left the damage in place, so reset meets the same broken file, and the dump after
    // it must succeed.
    EXPECT_EQ(run({"reset"}).status, 0) << "reset is the repair";
    EXPECT_EQ(run({"dump"}).status, 0);
}

} // namespace
} // namespace pr
