#pragma once
// Names in data files ("bottle", "ui/menu", "materials/glass.json") are paths
// below the content folder, and none may lead out of it.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace pr {

// folder/name, or nullopt when the name is empty, absolute, holds a NUL byte
// or climbs out of `folder` through "..".
std::optional<std::filesystem::path> pathInside(const std::filesystem::path& folder, std::string_view name);

// The .json files of a folder (and of its sub-folders when `recursive`), sorted
// so that reports come in the same order each run; none when there is no folder.
std::vector<std::filesystem::path> dataFilesIn(const std::filesystem::path& folder, bool recursive);

} // namespace pr
