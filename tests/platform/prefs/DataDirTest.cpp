#include "platform/prefs/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace pr {
namespace {

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgDataHomeThenHome) {
    const ScopedEnv home("HOME", "/home/officer");
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(defaultDataDir(), "/data/xdg/precinct");
    }
    for (const char* ignored : {static_cast<const char*>(nullptr), "relative/dir"}) {
        const ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(defaultDataDir(), "/home/officer/.local/share/precinct");
    }
    EXPECT_EQ(prefsFileIn("/some/dir"), "/some/dir/prefs.sqlite");
}

} // namespace
} // namespace pr
