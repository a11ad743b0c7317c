/*
 * Turns names from data files into paths below a folder and lists the .json files in one. The name
 * check works on the text alone, without touching the disk.
 */
#include "platform/core/ContentPath.h"

#include <algorithm>

namespace pr {

std::optional<std::filesystem::path> pathInside(const std::filesystem::path& folder, std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    // Folding inner steps first leaves a climb only at the front: "a/../b" becomes "b", while
    // "a/../../b" becomes "../b" and is refused.
    const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
    if (relative.has_root_path() || relative.empty()) return std::nullopt;
    if (*relative.begin() == "..") return std::nullopt;
    return folder / relative;
}

std::vector<std::filesystem::path> dataFilesIn(const std::filesystem::path& folder, bool recursive) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    auto add = [&](const std::filesystem::directory_entry& e) {
        if (e.path().extension() == ".json") files.push_back(e.path());
    };
    if (recursive)
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) add(e);
    else
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) add(e);
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace pr
