#pragma once
// The build list, content/scenes/build.json: the scenes that can be loaded,
// in build-index order.
//   { "scenes": ["Start", "MainMenu", ...] }
// Each name is a scene file below scenes/, without ".json".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pr {

// The names, or nullopt with the errors appended when the file is missing or malformed.
std::optional<std::vector<std::string>> readBuildList(const std::filesystem::path& file, std::vector<std::string>& errors);

} // namespace pr
