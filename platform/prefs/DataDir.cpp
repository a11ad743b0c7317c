/*
 * Tries the possible folders in turn, with an empty path meaning that a candidate is unusable; it
 * neither creates folders nor checks that they exist.
 */
#include "platform/prefs/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace pr {

namespace {

// An empty string makes a relative path, so a variable set to nothing counts as unset.
std::filesystem::path absoluteOrEmpty(const char* folder) {
    return folder && std::filesystem::path(folder).is_absolute() ? std::filesystem::path(folder) : std::filesystem::path();
}

std::filesystem::path homeDir() {
    if (auto home = absoluteOrEmpty(std::getenv("HOME")); !home.empty())
        return home;
    // The result is null when the user database has no entry for this user, hence the test below.
    const passwd* user = getpwuid(getuid());
    return absoluteOrEmpty(user ? user->pw_dir : nullptr);
}

} // namespace

std::filesystem::path defaultDataDir() {
    if (auto xdg = absoluteOrEmpty(std::getenv("XDG_DATA_HOME")); !xdg.empty())
        return xdg / "precinct";
    if (auto home = homeDir(); !home.empty())
        return home / ".local" / "share" / "precinct";
    throw NoDataDir("no folder for the player's progress: XDG_DATA_HOME and HOME are unset (or not absolute) and the "
                    "user has no home folder; give one with --data-dir DIR");
}

std::filesystem::path prefsFileIn(const std::filesystem::path& dataDir) { return dataDir / "prefs.sqlite"; }

} // namespace pr
