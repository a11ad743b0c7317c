#pragma once
// Where the program keeps the player's data.
#include <filesystem>

namespace pr {

// $XDG_DATA_HOME/precinct, else $HOME/.local/share/precinct (the home folder
// comes from the user database when HOME is unset).
std::filesystem::path defaultDataDir();

// The preference store file inside a data folder.
std::filesystem::path prefsFileIn(const std::filesystem::path& dataDir);

} // namespace pr
