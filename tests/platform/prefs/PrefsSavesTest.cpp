// Saves the player can carry and the store's own copies: an export and
// import give back the same dump, a damaged export changes nothing, and a
// store overwritten with garbage comes back from its newest good copy.
#include "platform/prefs/PrefsCommand.h"

#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefStore.h"

#include "PrefsTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace pr {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Takes the folder as an argument because the export test works with two of them.
Outcome run(const fs::path& dataDir, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runPrefsCommand(args, dataDir, out, err);
    return {status, out.str(), err.str()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next command reads it. Earlier content is replaced.
void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The newest copy made more than a minute ago, so the next commit makes another.
void ageNewestCopy(const fs::path& store) {
    // Slot 1 is the newest copy. It must already exist, because last_write_time throws for a
    // missing file, so call this only after a commit that made a copy.
    const fs::path copy = PrefStore::copyPath(store, 1);
    fs::last_write_time(copy, fs::last_write_time(copy) - std::chrono::minutes(2));
}

TEST(PrefsExport, ImportedIntoAnotherFolderGivesTheSameDump) {
    test::TempDir dir;
    const fs::path from = dir / "from", to = dir / "to", file = dir / "saves.json";
    // Values that a careless round trip would lose: nan and -inf have no JSON number form, 0.1 has
    // no exact binary form, the name needs escaping, the string 7 must not return as an int, and
    // -2147483648 is the lowest 32-bit int.
    for (const std::vector<std::string>& set : std::vector<std::vector<std::string>>{
             {"set", "Tcoins", "1234"}, {"set", "--float", "tenth", "0.1"}, {"set", "--float", "odd", "nan"},
             {"set", "--float", "far", "-inf"}, {"set", "name", "玩家 \"一\"\t2"}, {"set", "--string", "num", "7"},
             {"set", "min", "-2147483648"}})
        ASSERT_EQ(run(from, set).status, 0);
    ASSERT_EQ(run(to, {"set", "stale", "1"}).status, 0);  // an import replaces, not merges
    ASSERT_EQ(run(from, {"export", file.string()}).status, 0);
    const Outcome imported = run(to, {"import", file.string()});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(run(to, {"dump"}).out, run(from, {"dump"}).out);
    // Two equal but empty dumps would pass the comparison above, so one known entry is looked for
    // as well.
    EXPECT_NE(run(to, {"dump"}).out.find("Tcoins\tint\t1234"), std::string::npos);
}

TEST(PrefsExport, AFileThatIsNotAWholeExportChangesNothingAndSaysWhy) {
    test::TempDir dir;
    const fs::path data = dir / "data", file = dir / "bad.json";
    ASSERT_EQ(run(data, {"set", "Tcoins", "500"}).status, 0);
    const std::string before = run(data, {"dump"}).out;
    // A valid start with one good entry and the array left open. The cases that append to it put
    // their fault in entry 2, so an importer that applied entries as it read them would already
    // have changed Tcoins from 500 to 9.
    const std::string good = R"({"precinct-prefs": 1, "values": [{"key": "Tcoins", "type": "int", "value": 9}, )";
    struct Case {
        std::string text, reason;
    };
    // Each case pairs a file with a part of the message it must cause. 3000000000 is above the int
    // limit of 2147483647, and 2.5 is not whole.
    for (const Case& c : std::vector<Case>{
             {good, "not JSON"},  // cut short
             {R"({"values": []})", "\"precinct-prefs\": 1"},
             {R"({"precinct-prefs": 2, "values": []})", "\"precinct-prefs\": 1"},
             {R"({"precinct-prefs": 1})", "\"values\""},
             {good + R"({"key": "x", "type": "int", "value": 3000000000}]})", "entry 2: 'x': an int"},
             {good + R"({"key": "x", "type": "int", "value": 2.5}]})", "entry 2: 'x': an int"},
             {good + R"({"key": "x", "type": "float", "value": "lots"}]})", "entry 2: 'x': a float"},
             {good + R"({"key": "x", "type": "bool", "value": true}]})", "entry 2: 'x': type must be"},
             {good + R"({"key": "Tcoins", "type": "int", "value": 1}]})", "entry 2: 'Tcoins': the key appears twice"},
             {good + R"({"key": "", "type": "int", "value": 1}]})", "entry 2: the key must be"},
             {good + R"({"key": "x", "type": "int"}]})", "entry 2: an entry has exactly"},
         }) {
        write(file, c.text);
        const Outcome o = run(data, {"import", file.string()});
        EXPECT_EQ(o.status, 1) << c.text;
        EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("nothing was changed"), std::string::npos) << o.err;
        // All cases share one store, so it is compared after each import and a partial change is
        // pinned to the case that made it.
        EXPECT_EQ(run(data, {"dump"}).out, before) << c.text;
    }
    EXPECT_EQ(run(data, {"import", (dir / "missing.json").string()}).status, 1);
    EXPECT_EQ(run(data, {"dump"}).out, before);
}

TEST(PrefsCopies, AtMostOneAMinuteAndOnlyTheNewestThree) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    PrefStore store = PrefStore::open(file);
    // The first commit of a round makes a copy, because the previous one was aged; the second
    // comes too soon. The copy of round 5 therefore holds round = 5 but still sameMinute = 4.
    for (int round = 1; round <= 5; ++round) {
        store.setInt("round", round);
        ASSERT_TRUE(store.commit());
        store.setInt("sameMinute", round);
        ASSERT_TRUE(store.commit());  // too soon for another copy
        ageNewestCopy(file);
    }
    // Copies are numbered from the newest. After five rounds, copy 1 holds round 5 and copy 3
    // holds round 3, each with the sameMinute value of the round before.
    for (int n = 1; n <= PrefStore::kCopies; ++n) {
        const PrefStore copy = PrefStore::open(PrefStore::copyPath(file, n));
        EXPECT_EQ(copy.getInt("round"), 6 - n) << n;
        EXPECT_EQ(copy.getInt("sameMinute"), 5 - n) << n;
    }
    // Five copies were made, so a fourth slot would exist if the oldest were not dropped.
    EXPECT_FALSE(fs::exists(PrefStore::copyPath(file, PrefStore::kCopies + 1)));
}

TEST(PrefsCopies, AStoreOverwrittenWithGarbageComesBackFromItsNewestGoodCopy) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        // The inner scope closes the store before its file is overwritten below.
        PrefStore store = PrefStore::open(file);
        store.setInt("Tcoins", 100);
        store.setString("name", "old");
        ASSERT_TRUE(store.commit());
        // Without this the second commit would come too soon to make a copy. With it, the copy
        // holding 100 and old moves to slot 2 and the one holding 250 and new takes slot 1.
        ageNewestCopy(file);
        store.setInt("Tcoins", 250);
        store.setString("name", "new");
        ASSERT_TRUE(store.commit());
    }
    write(PrefStore::copyPath(file, 1), "not a database either");  // the newest copy is damaged too
    write(file, std::string(4096, '\x5a'));
    std::ostringstream log;
    const PrefStore restored = PrefStore::open(file, log);
    // The older values prove that copy 1 was tried and passed over; 250 here would mean that its
    // damage had not been noticed.
    EXPECT_EQ(restored.getInt("Tcoins"), 100);
    EXPECT_EQ(restored.getString("name"), "old");
    ASSERT_EQ(restored.messages().size(), 1u);
    EXPECT_NE(restored.messages()[0].find("restored the values of " + PrefStore::copyPath(file, 2).string()),
              std::string::npos)
        << restored.messages()[0];
    // The comparison adds 1 for each file name containing the marker. One match is expected, so
    // the damaged store is kept under another name and not deleted.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, 1);
}

} // namespace
} // namespace pr
