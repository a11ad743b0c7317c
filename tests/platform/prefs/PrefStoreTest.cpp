/*
 * Checks the store's everyday rules: typed values, fallbacks, deletes, commits and odd keys. A
 * change is visible to reads on the same store at once, but reaches the file only with a
 * successful commit, so most tests write in an inner scope and then open the file again to see
 * what was really saved. A raw database connection is used to plant bad rows, hold a lock or count
 * what is on disk. The last test covers the counter helper built on top of the store.
 */
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"

#include "PrefsTestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>

namespace pr {
namespace {

using test::RawDatabase;
using test::TempDir;

class PrefStoreTest : public ::testing::Test {
protected:
    // Each call opens the file anew and appends to the same log, so messages from several opens
    // add up within a test.
    PrefStore reopen() { return PrefStore::open(file, log); }

    // Declared before the path, which is built from it; members are initialised in this order.
    TempDir dir;
    // The two folders in between are not made by the fixture, so opening has to cope with missing
    // parents.
    std::filesystem::path file = dir / "nested/folder/prefs.sqlite";
    std::ostringstream log;
};

TEST_F(PrefStoreTest, TypedValuesSurviveCommitAndReopen) {
    // The length is given because the constructor from a plain literal would stop at the NUL and
    // keep just "a".
    const std::string withNul("a\0b", 3);
    {
        PrefStore store = reopen();
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setFloat("tenth", 0.1f);
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setFloat("inf", -std::numeric_limits<float>::infinity());
        store.setString("name", "警官 Chen");
        store.setString("empty", "");
        store.setString("nul", withNul);
        ASSERT_TRUE(store.commit());
    }
    const PrefStore store = reopen();
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    EXPECT_EQ(store.getFloat("tenth"), 0.1f);
    // NaN is not equal to itself, so it needs isnan. The fallback of 1 makes a lost value fail,
    // since that would read as 1.
    EXPECT_TRUE(std::isnan(store.getFloat("nan", 1.0f)));
    EXPECT_EQ(store.getFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.getString("name"), "警官 Chen");
    // A missing key also reads as an empty string, so only hasKey can show that the empty value
    // was stored.
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("nul"), withNul);
    EXPECT_EQ(store.values().size(), 8u);
    EXPECT_TRUE(store.messages().empty());
    // The journal mode is kept in the database file, so a separate connection can see it.
    EXPECT_EQ(RawDatabase(file).query("PRAGMA journal_mode"), "wal");
}

TEST_F(PrefStoreTest, MissingKeyOrOtherTypeReadsTheFallback) {
    PrefStore store; // memory only: the rule is the same with or without a file
    store.setInt("i", 5);
    store.setFloat("f", 2.5f);
    store.setString("s", "x");

    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getString("missing"), "");
    // Numbers are not converted between types: 2.5 read as an int gives the fallback 7, not 2. The
    // fallbacks differ from the stored values, so a conversion would show.
    EXPECT_EQ(store.getInt("f", 7), 7);
    EXPECT_EQ(store.getInt("s", 7), 7);
    EXPECT_EQ(store.getFloat("i", 7.5f), 7.5f);
    EXPECT_EQ(store.getFloat("s", 7.5f), 7.5f);
    EXPECT_EQ(store.getString("i", "d"), "d");
    EXPECT_EQ(store.getString("f", "d"), "d");

    store.setString("i", "now text"); // a set replaces the type too
    EXPECT_EQ(store.getInt("i", -1), -1);
    EXPECT_EQ(store.getString("i"), "now text");
    EXPECT_TRUE(store.commit());
    EXPECT_TRUE(store.file().empty());
}

TEST_F(PrefStoreTest, DeletesPersistAfterCommit) {
    {
        PrefStore store = reopen();
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setInt("c", 3);
        ASSERT_TRUE(store.commit());
        // The key is already in the file here, so the delete has to be carried there by the next
        // commit.
        store.deleteKey("a");
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_TRUE(store.hasKey("b"));
        ASSERT_TRUE(store.commit());
    }
    {
        PrefStore store = reopen();
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_EQ(store.getInt("b"), 2);
        store.setInt("b", 20); // pending when the delete-all comes: must not reappear
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("c"));
        store.setInt("d", 4); // written after the delete-all: must survive it
        ASSERT_TRUE(store.commit());
    }
    const PrefStore store = reopen();
    // Only "d" may be left, which shows that the order of calls around the delete-all was kept.
    ASSERT_EQ(store.values().size(), 1u);
    EXPECT_EQ(store.getInt("d"), 4);
}

TEST_F(PrefStoreTest, OnlyCommittedWritesReachTheFile) {
    PrefStore writer = reopen();
    writer.setInt("score", 10);
    EXPECT_EQ(writer.getInt("score"), 10); // reads see the write at once
    // A second store opened beside the writer sees just the file, and so not the pending value.
    EXPECT_FALSE(reopen().hasKey("score"));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(reopen().getInt("score"), 10);

    writer.setInt("score", 11);
    // Assigning an empty store drops the pending 11, so the file must still hold the committed 10.
    writer = PrefStore(); // dropped without a commit, as by a crash
    EXPECT_EQ(reopen().getInt("score"), 10);
}

TEST_F(PrefStoreTest, AnyStringIsAKey) {
    // Quotes, SQL fragments, wildcards, an empty key and a long one all have to be stored as plain
    // data. The explicit length 8 keeps the NUL and the four letters after it.
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "'; DROP TABLE prefs; --", "key) VALUES (1, 1, 1); --", "%_*?[]",
        "警察 · 分数", "🚓", "", "tab\tnew\nline", std::string("nul\0byte", 8), std::string(1000, 'k')};
    {
        PrefStore store = reopen();
        for (size_t i = 0; i < keys.size(); ++i)
            store.setInt(keys[i], static_cast<int>(i) + 1);
        ASSERT_TRUE(store.commit());
    }
    PrefStore store = reopen();
    // Equal counts show that no two keys were merged into one.
    ASSERT_EQ(store.values().size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.getInt(keys[i]), static_cast<int>(i) + 1) << "key " << i;
    EXPECT_FALSE(store.hasKey("nul")); // no truncation at the NUL byte
}

TEST_F(PrefStoreTest, UnusableRowsAreSkippedWithAMessageAndKept) {
    {
        PrefStore store = reopen();
        store.setInt("good", 1);
        store.setInt("future", 2);
        store.setInt("wrong", 3);
        ASSERT_TRUE(store.commit());
    }
    {
        // The rows are edited behind the store's back, after it has closed, and this connection
        // closes too before the store opens again.
        RawDatabase raw(file);
        // One row gets a type number the store does not know; the next keeps its int type but
        // holds text.
        raw.run("UPDATE prefs SET type = 99 WHERE key = 'future'");
        raw.run("UPDATE prefs SET value = 'text' WHERE key = 'wrong'");
    }
    const PrefStore store = reopen();
    EXPECT_EQ(store.getInt("good"), 1);
    EXPECT_FALSE(store.hasKey("future"));
    EXPECT_FALSE(store.hasKey("wrong"));
    ASSERT_EQ(store.messages().size(), 2u);
    const std::string messages = store.messages()[0] + store.messages()[1];
    EXPECT_NE(messages.find("\"future\": unknown type 99"), std::string::npos) << messages;
    EXPECT_NE(messages.find("\"wrong\""), std::string::npos) << messages;
    // The first open logged nothing, so the log holds just these two messages, in the same order.
    EXPECT_EQ(log.str(), store.messages()[0] + "\n" + store.messages()[1] + "\n");
    // Skipping happens only in memory: both bad rows are still in the file beside the good one.
    EXPECT_EQ(RawDatabase(file).query("SELECT count(*) FROM prefs"), "3"); // left for a newer version
}

TEST_F(PrefStoreTest, FailedCommitKeepsTheChangesForTheNextOne) {
    PrefStore store = reopen();
    store.setInt("kept", 1);
    {
        RawDatabase locker(file);
        // The lock keeps other connections from writing, so the commit below cannot get through.
        locker.run("BEGIN EXCLUSIVE");
        EXPECT_FALSE(store.commit()); // waits out the busy timeout, then gives up
        ASSERT_EQ(store.messages().size(), 1u);
        EXPECT_NE(store.messages()[0].find("cannot save"), std::string::npos);
        // Frees the lock so that the next commit can write.
        locker.run("ROLLBACK");
    }
    // Nothing is set again before this commit, so "kept" can come only from the changes held since
    // the failed one.
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(reopen().getInt("kept"), 1);
}

// Counts kept by the game (completions, distances, replays) stop at the ends
// of the int range; a stored value there must not wrap to the other end.
TEST(PrefsCount, AddingStopsAtTheEndsOfTheIntRange) {
    PrefStore store;
    // Prefs works on a global pointer, here to a local store, so it has to be reset before the
    // test ends.
    Prefs::use(&store);
    struct Case {
        int stored, amount, sum;
    };
    // INT_MAX - 1 plus 5 would pass the end by 4 and must stop at INT_MAX; INT_MIN plus -1 is the
    // same at the low end. The first and last cases stay in range and must add normally.
    for (const Case c : {Case{0, 1, 1}, Case{INT_MAX - 1, 5, INT_MAX}, Case{INT_MAX, 1, INT_MAX},
                         Case{INT_MIN, -1, INT_MIN}, Case{-3, 2, -1}}) {
        store.setInt("count", c.stored);
        EXPECT_EQ(Prefs::addInt("count", c.amount), c.sum) << c.stored << " + " << c.amount;
        // The limited sum must be stored as well as returned, or the next addition would start
        // from a wrong count.
        EXPECT_EQ(store.getInt("count"), c.sum);
    }
    store.deleteKey("count");
    EXPECT_EQ(Prefs::addInt("count", 1), 1) << "a missing count starts at 0";
    Prefs::use(nullptr);
}

} // namespace
} // namespace pr
