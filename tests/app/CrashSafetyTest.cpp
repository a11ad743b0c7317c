// The real program plays from its first screen, storing progress as it goes,
// and is killed with SIGKILL at random moments: through the first range
// level, and through the first driving mission with the kills falling around
// its reward. Just before each kill it is stopped and the store is read as
// it stands on the disk; after the kill the store must open cleanly with
// every one of those values, and the next round starts the game again on it.
// Several games run side by side, each on a data folder of its own.
//   PRECINCT_CRASH_KILLS  kills in all (50 by default)
//   PRECINCT_CRASH_SEED   repeats the random moments of a failed run
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pr {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kGames = 5;

// A scripted play from the first screen, the stretch of it the kills fall in
// (as fractions of the time an uninterrupted play takes), and the stored
// stars that show it was played to its end.
struct Play {
    const char* script;
    double earliestKill, latestKill;
    const char* finishedKey;
};

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

pid_t startGame(const fs::path& dataDir, const Play& play) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execl(PRECINCT_BINARY, PRECINCT_BINARY, "--headless", "--fixed-dt", "0.02", "--frames", "3000", "--debug-keys", "--ads", "complete",
          "--data-dir", dataDir.c_str(), "--script", (std::string(PRECINCT_FIXTURES_DIR "/app/") + play.script).c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
}

// The store as a fresh start of the game finds it; its messages say what was wrong.
PrefMap reopen(const fs::path& file, std::string& messages) {
    std::ostringstream log;
    const PrefStore store = PrefStore::open(file, log);
    messages = log.str();
    return store.values();
}

// Progress only grows in these plays: stars, unlocks, owned guns, the
// first-run mark and the wallet, which the scripts only ever credit.
bool isProgress(const std::string& key) {
    for (const char* prefix : {"ZarmekSTAR_", "ZarmekUNLOCK_", "ZarmekGUN_", "ZarmekIS_FIRST_TIME_OPEN", "Tcoins",
                               "LevelStarAR", "ArrivalLevelNum"})
        if (key.starts_with(prefix)) return true;
    return false;
}

// What read before the kill is there after it. A commit under way when the
// game was stopped may land in full after the kill (its log was written, the
// log's index not yet), so other values may have moved on by one frame's
// changes, but no key is gone and no progress is lower.
void expectKept(const PrefMap& committed, const PrefMap& after) {
    for (const auto& [key, value] : committed) {
        const auto found = after.find(key);
        if (found == after.end()) {
            ADD_FAILURE() << "\"" << key << "\" was committed before the kill and is gone after it";
            continue;
        }
        EXPECT_EQ(found->second.index(), value.index()) << key;
        if (isProgress(key) && std::holds_alternative<int>(value) && std::holds_alternative<int>(found->second))
            EXPECT_GE(std::get<int>(found->second), std::get<int>(value)) << key << " went back after the kill";
    }
}

// One game played, killed and started again on its own data folder.
struct Game {
    fs::path dataDir;
    pid_t pid = -1;
    Clock::time_point killAt;
    int kills = 0;

    fs::path store() const { return dataDir / "prefs.sqlite"; }
};

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("precinct-crash-" + std::to_string(getpid()));
        fs::remove_all(root);
        seed = static_cast<unsigned>(fromEnvironment("PRECINCT_CRASH_SEED", static_cast<int>(std::random_device{}())));
        random.seed(seed);
    }
    void TearDown() override {
        for (Game& g : games)
            if (g.pid > 0) {
                kill(g.pid, SIGKILL);
                waitpid(g.pid, nullptr, 0);
            }
        fs::remove_all(root);
    }

    // Each game is killed over and over while it plays, then left to play
    // to the end on the store it was killed on.
    void killOverAndOver(const Play& play);

    void start(Game& g, const Play& play, Clock::duration fullPlay) {
        g.pid = startGame(g.dataDir, play);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(fullPlay).count();
        const int earliest = std::max(1, static_cast<int>(ms * play.earliestKill));
        const int latest = std::max(earliest, static_cast<int>(ms * play.latestKill));
        g.killAt = Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(earliest, latest)(random));
    }

    // Plays to the end undisturbed on the game's store; how long it took.
    Clock::duration playToTheEnd(Game& g, const Play& play) {
        const auto began = Clock::now();
        const pid_t pid = startGame(g.dataDir, play);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        return Clock::now() - began;
    }

    // Stops the game, reads what it has committed, kills it and checks the
    // store against that. False when it had already ended by itself.
    bool killAndCheck(Game& g) {
        kill(g.pid, SIGSTOP);
        int status = 0;
        waitpid(g.pid, &status, WUNTRACED);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "a game ended on its own with a failure";
            g.pid = -1;
            return false;
        }
        const PrefMap committed = readStopped(g);
        kill(g.pid, SIGKILL);
        waitpid(g.pid, &status, 0);
        g.pid = -1;
        EXPECT_TRUE(WIFSIGNALED(status));
        std::string messages;
        const PrefMap after = reopen(g.store(), messages);
        EXPECT_EQ(messages, "") << "the killed store did not open cleanly";
        expectKept(committed, after);
        ++g.kills;
        return true;
    }

    // Reads the store of a stopped game. A game stopped while it held a lock
    // readers wait for is let run a moment and stopped again.
    PrefMap readStopped(Game& g) {
        for (int attempt = 0;; ++attempt) {
            try {
                return PrefDatabase::read(g.store()).values;
            } catch (const PrefFileError& e) {
                if (attempt == 20) {
                    ADD_FAILURE() << "cannot read the store of a stopped game: " << e.what();
                    return {};
                }
            }
            kill(g.pid, SIGCONT);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            kill(g.pid, SIGSTOP);
            waitpid(g.pid, nullptr, WUNTRACED);
        }
    }

    fs::path root;
    unsigned seed = 0;
    std::mt19937 random;
    std::vector<Game> games;
};

void CrashSafety::killOverAndOver(const Play& play) {
    const int killsWanted = fromEnvironment("PRECINCT_CRASH_KILLS", 50);
    SCOPED_TRACE("PRECINCT_CRASH_SEED=" + std::to_string(seed));
    // One play undisturbed, on a store of its own, times the kills.
    Game timing{root / "timing"};
    const Clock::duration fullPlay = playToTheEnd(timing, play);
    for (int i = 0; i < kGames; ++i) games.push_back({root / ("game" + std::to_string(i))});
    for (Game& g : games) start(g, play, fullPlay);
    int kills = 0;
    for (;;) {
        bool running = false;
        for (Game& g : games) {
            if (g.pid < 0) continue;
            running = true;
            if (Clock::now() < g.killAt) continue;
            kills += killAndCheck(g);
            if (::testing::Test::HasFailure()) return;
            if (kills < killsWanted) start(g, play, fullPlay);  // the game starts again on the killed store
        }
        if (!running) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_GE(kills, killsWanted);

    // Left alone, each game plays to the end on the store it was killed over and over on.
    for (Game& g : games) {
        playToTheEnd(g, play);
        std::string messages;
        const PrefMap values = reopen(g.store(), messages);
        EXPECT_EQ(messages, "");
        const auto stars = values.find(play.finishedKey);
        ASSERT_NE(stars, values.end()) << "the play did not reach its end after " << g.kills << " kills";
        EXPECT_EQ(std::get<int>(stars->second), 3);
    }
}

// The range level lasts about a quarter of a second on a quick machine; most
// kills land in it, the rest after the game has ended by itself.
TEST_F(CrashSafety, KilledAtRandomMomentsTheGameLosesNothingCommittedAndStartsAgain) {
    killOverAndOver({"first_level.script", 0, 1.2, "ZarmekSTAR_MODE1LEVEL1"});
}

// The mission's reward, its doubling and its stars come in the last fifth of the play.
TEST_F(CrashSafety, KilledAroundAMissionsRewardTheWalletAndStarsAreKept) {
    killOverAndOver({"mission_reward.script", 0.6, 1.1, "LevelStarAR0"});
}

} // namespace
} // namespace pr
