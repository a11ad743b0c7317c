/*
 * Checks how the data folder is chosen from the environment: an absolute XDG_DATA_HOME first, then
 * HOME, then the user database, and an exception when none of them gives a folder. Each test sets
 * the variables through a scoped guard, so its changes do not leak into other tests. The last case
 * needs another user id, so it runs in a forked child that reports through its exit code.
 */
#include "platform/prefs/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace pr {
namespace {

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        // An empty optional means the variable was not set, which differs from set but empty.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Just the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgDataHomeThenHome) {
    const ScopedEnv home("HOME", "/home/officer");
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(defaultDataDir(), "/data/xdg/precinct");
    }
    // Unset and relative values must both be passed over. The cast gives the list one element
    // type.
    for (const char* ignored : {static_cast<const char*>(nullptr), "relative/dir"}) {
        const ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(defaultDataDir(), "/home/officer/.local/share/precinct");
    }
    EXPECT_EQ(prefsFileIn("/some/dir"), "/some/dir/prefs.sqlite");
}

TEST(DataDirTest, NeverFallsBackToTheCurrentFolder) {
    const ScopedEnv xdg("XDG_DATA_HOME", "data");
    {
        const ScopedEnv home("HOME", "relative/home");
        EXPECT_TRUE(defaultDataDir().is_absolute()) << defaultDataDir();  // from the user database
    }
    // A user with no entry in the user database and no HOME has no data folder.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to take on a user id that has no home";
    // Dropping root cannot be undone in this process, so a child does it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsetenv("HOME");
        // The exit codes tell the outcomes apart: 3 for no user change, 2 for a message without
        // the option, 1 for no exception and 0 for success. _exit keeps the child from running the
        // test program's own exit handlers.
        if (setuid(54321) != 0) _exit(3);
        try {
            defaultDataDir();
        } catch (const NoDataDir& e) {
            _exit(std::string(e.what()).find("--data-dir") != std::string::npos ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
} // namespace pr
