/*
 * Maps material names to files, reads them and keeps the results by the path they were asked for.
 * Cached lookups and validation share one uncached load, so both find the same faults. A lookup
 * logs them and falls back to a default material, while validation returns them as a list.
 */
#include "platform/render/MaterialLibrary.h"

#include "platform/core/ContentPath.h"
#include "platform/core/DataReader.h"
#include "platform/core/Log.h"

namespace pr {

MaterialLibrary::MaterialLibrary(std::filesystem::path contentDir)
    : contentDir_(std::move(contentDir)), fallback_(std::make_shared<MaterialAsset>()) {}

std::optional<std::filesystem::path> MaterialLibrary::fileOf(std::string_view path) const {
    std::string name(path);
    // The prefix is ten characters long; "materials/glass" and "glass" both end up as
    // "glass.json".
    if (name.starts_with("materials/")) name.erase(0, 10);
    if (!name.ends_with(".json")) name += ".json";
    return pathInside(contentDir_ / "materials", name);
}

std::shared_ptr<const MaterialAsset> MaterialLibrary::load(std::string_view path, std::vector<std::string>& errors) const {
    const auto file = fileOf(path);
    if (!file) {
        errors.push_back("material \"" + std::string(path) + "\" is not a name inside the content folder");
        return nullptr;
    }
    DataReader r(file->string(), errors);
    const nlohmann::json* doc = r.load(*file);
    auto asset = doc ? MaterialAsset::read(*doc, r) : std::nullopt;
    return asset ? std::make_shared<const MaterialAsset>(std::move(*asset)) : nullptr;
}

std::shared_ptr<const MaterialAsset> MaterialLibrary::get(std::string_view path) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    std::vector<std::string> errors;
    std::shared_ptr<const MaterialAsset> asset = load(path, errors);
    for (const std::string& e : errors) logError(e + " (drawing material " + std::string(path) + " plain grey)");
    if (!asset) asset = fallback_;
    // The fallback is stored too, so a faulty file is not read and logged again at each request
    // for that path.
    assets_.emplace(std::string(path), asset);
    return asset;
}

std::vector<std::string> validateMaterials(const std::filesystem::path& contentDir) {
    const MaterialLibrary library(contentDir);
    std::vector<std::string> errors;
    // Null results are ignored here because load has already appended the reasons to the list.
    for (const auto& file : dataFilesIn(contentDir / "materials", true))
        library.load(file.lexically_relative(contentDir / "materials").generic_string(), errors);
    return errors;
}

} // namespace pr
