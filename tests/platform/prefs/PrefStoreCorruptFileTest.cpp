/*
 * Opens preference stores on damaged, foreign, empty, blocked and unwritable files and checks that
 * the game can carry on each time. A file that is not a usable store is moved aside unchanged and
 * replaced by an empty one, while a good file that cannot be written is still read and its changes
 * wait in memory. Messages are part of the contract: each problem is told once, both in the
 * store's list and in the log stream. The corrupt files share one parameterised test, and the
 * full-disk case runs in a child process.
 */
#include "platform/prefs/PrefStore.h"

#include "PrefsTestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pr {
namespace {

using test::RawDatabase;
using test::TempDir;

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

void writeRandomBytes(const std::filesystem::path& file) { test::writeFile(file, randomBytes(8192, 1)); }

// This is a valid SQLite file, but with another program's table, so it has to be rejected for its
// content and not for its format.
void writeForeignDatabase(const std::filesystem::path& file) {
    RawDatabase raw(file);
    raw.run("CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT)");
    raw.run("INSERT INTO users (name) VALUES ('someone')");
}

// A real store whose table pages are overwritten, so its header reads but its rows do not.
void writeStoreWithDamagedRows(const std::filesystem::path& file) {
    {
        // The inner scope closes the store before the file is read back as raw bytes, so that the
        // rows are in the main file and not still in the log beside it.
        PrefStore store = PrefStore::open(file);
        for (int i = 0; i < 300; ++i)
            store.setString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(store.commit());
    }
    // With no good copy to come back from (restoring one: PrefsSavesTest).
    std::filesystem::remove(PrefStore::copyPath(file, 1));
    std::string bytes = test::readFile(file);
    // 300 values of 200 characters are about 60000 bytes, well over the 12288 asked for here. The
    // check makes sure that there are rows past the first 4096 bytes to damage.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // The garbage is exactly as long as the part it replaces, so the file keeps its size and its
    // first 4096 bytes.
    const std::string garbage = randomBytes(bytes.size() - 4096, 2);
    bytes.replace(4096, garbage.size(), garbage);
    test::writeFile(file, bytes);
}

struct CorruptCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> write;
};

class PrefStoreCorruptFileTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(PrefStoreCorruptFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    const TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    GetParam().write(file);
    // Taken before the store opens the file, to compare with the moved copy later.
    const std::string original = test::readFile(file);

    std::ostringstream log;
    PrefStore store = PrefStore::open(file, log);

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
            aside.push_back(entry.path());
    // Exactly one moved file: none would mean the data was lost, and the index below needs one.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(test::readFile(aside[0]) == original) << "the moved file was changed";

    ASSERT_EQ(store.messages().size(), 1u);
    const std::string& message = store.messages()[0];
    // The moved file's path begins with the original path, so the space after it makes sure that
    // the original is named by itself too.
    EXPECT_NE(message.find(file.string() + " "), std::string::npos) << message;
    EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;
    EXPECT_EQ(log.str(), message + "\n");

    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.file(), file);
    // The replacement must be a working store: it saves, and a second open finds the value and has
    // nothing to report.
    store.setInt("fresh", 1);
    ASSERT_TRUE(store.commit());
    const PrefStore reopened = PrefStore::open(file, log);
    EXPECT_EQ(reopened.getInt("fresh"), 1);
    EXPECT_TRUE(reopened.messages().empty());
}

// The case name becomes the test name suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, PrefStoreCorruptFileTest,
                         ::testing::Values(CorruptCase{"RandomBytes", writeRandomBytes},
                                           CorruptCase{"ForeignDatabase", writeForeignDatabase},
                                           CorruptCase{"DamagedRows", writeStoreWithDamagedRows}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreFileTest, AnEmptyFileBecomesAStore) {
    const TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    // Zero bytes count as a new store, not as a corrupt one, so no message is expected.
    test::writeFile(file, "");
    std::ostringstream log;
    PrefStore store = PrefStore::open(file, log);
    EXPECT_TRUE(store.messages().empty());
    store.setInt("a", 1);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(PrefStore::open(file).getInt("a"), 1);
}

TEST(PrefStoreFileTest, AnUnusablePlaceFallsBackToMemory) {
    const TempDir dir;
    test::writeFile(dir / "blocker", "a file where a folder should be");
    std::ostringstream log;
    // A regular file stands where the folder should be, so the path can neither be opened nor
    // created, even by root.
    PrefStore store = PrefStore::open(dir / "blocker/prefs.sqlite", log);
    // An empty path is how a caller can tell that the store has no file behind it.
    EXPECT_TRUE(store.file().empty());
    ASSERT_EQ(store.messages().size(), 1u);
    EXPECT_NE(log.str().find("kept in memory only"), std::string::npos) << log.str();
    EXPECT_EQ(test::readFile(dir / "blocker"), "a file where a folder should be");
    store.setInt("a", 1);
    // In memory a commit has nothing to write and reports success, so game code needs no special
    // case.
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(store.getInt("a"), 1);
}

// A store with progress whose file can be read but not written: the player
// keeps the progress, hears once that it cannot be saved, and saving
// resumes once the cause is gone.
TEST(PrefStoreFileTest, AFileThatCannotBeWrittenIsPlayedOnAndSavedOnceItCanBe) {
    const TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    {
        PrefStore store = PrefStore::open(file);
        store.setInt("stars", 3);
        ASSERT_TRUE(store.commit());
    }
    // The store writes through a log beside the file; a folder in its place
    // stops every writer (and normal reader), whatever the permissions say.
    const std::filesystem::path blocker = dir / "prefs.sqlite-wal";
    // Made only after the first store is closed, because that store needs the log's name for
    // itself.
    std::filesystem::create_directory(blocker);
    std::ostringstream log;
    PrefStore store = PrefStore::open(file, log);
    EXPECT_EQ(store.getInt("stars"), 3);
    ASSERT_EQ(store.messages().size(), 1u) << log.str();
    EXPECT_NE(store.messages()[0].find("progress cannot be saved"), std::string::npos) << log.str();

    // This change is made while saving is impossible. It must stay pending through all the failed
    // commits and reach the file at the end.
    store.setInt("coins", 500);
    // Twice the reopen interval, so the store gets past its retries while the cause remains. None
    // of them may add a second message.
    for (int i = 0; i < 2 * PrefStore::kCommitsBetweenReopens; ++i) EXPECT_FALSE(store.commit());
    EXPECT_EQ(store.messages().size(), 1u) << "said once";
    std::filesystem::remove(blocker);
    bool saved = false;
    // The store need not notice at once that the cause is gone, but one of the next
    // kCommitsBetweenReopens commits has to succeed.
    for (int i = 0; i < PrefStore::kCommitsBetweenReopens && !saved; ++i) saved = store.commit();
    ASSERT_TRUE(saved);
    // The second message comes with the recovery.
    EXPECT_EQ(store.messages().size(), 2u) << log.str();
    const PrefStore reopened = PrefStore::open(file);
    EXPECT_EQ(reopened.getInt("stars"), 3);
    EXPECT_EQ(reopened.getInt("coins"), 500);
}

// A full disk at the start: no file may grow, so not even the shared index
// beside the store can be made. The progress is read all the same.
TEST(PrefStoreFileTest, AFullDiskAtTheStartStillGivesTheProgress) {
    const TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    {
        PrefStore store = PrefStore::open(file);
        store.setString("name", "officer");
        ASSERT_TRUE(store.commit());
    }
    // The limit set below covers the whole process and its hard part cannot be raised again
    // without privilege, so it is confined to a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        std::ostringstream log;
        PrefStore store = PrefStore::open(file, log);
        store.setInt("coins", 1);
        const bool told = store.messages().size() == 1 && log.str().find("cannot be saved") != std::string::npos;
        // Success needs all three: the old value is read, the player was told once, and the commit
        // admits that it failed.
        _exit(store.getString("name") == "officer" && told && !store.commit() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Back in the parent, without the limit, the file must still open with its value intact.
    EXPECT_EQ(PrefStore::open(file).getString("name"), "officer");
}

} // namespace
} // namespace pr
