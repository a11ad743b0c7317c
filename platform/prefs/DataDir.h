#pragma once
// Where the program keeps the player's data.
#include <filesystem>
#include <stdexcept>

namespace pr {

// No folder for the player's data could be found; what() says what to do.
class NoDataDir : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// $XDG_DATA_HOME/precinct, else $HOME/.local/share/precinct, else the same
// under the home folder of the user database. Only absolute folders count,
// so progress never lands in whatever folder the program was started from:
// without one this throws NoDataDir.
std::filesystem::path defaultDataDir();

// The preference store file inside a data folder.
std::filesystem::path prefsFileIn(const std::filesystem::path& dataDir);

} // namespace pr
