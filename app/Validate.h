#pragma once
// `precinct validate`: every kind of data file in the content folder, read
// the way the game reads it, with every error by file and line.
#include <filesystem>
#include <string>
#include <vector>

namespace pr {

std::vector<std::string> validateAllContent(const std::filesystem::path& contentDir);

} // namespace pr
