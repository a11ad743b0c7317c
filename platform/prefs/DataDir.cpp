#include "platform/prefs/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace pr {

namespace {

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

} // namespace

std::filesystem::path defaultDataDir() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "precinct";
    return homeDir() / ".local" / "share" / "precinct";
}

std::filesystem::path prefsFileIn(const std::filesystem::path& dataDir) { return dataDir / "prefs.sqlite"; }

} // namespace pr
