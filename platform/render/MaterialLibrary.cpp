#include "platform/render/MaterialLibrary.h"

#include "platform/core/Log.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pr {

MaterialLibrary::MaterialLibrary(std::filesystem::path contentDir)
    : contentDir_(std::move(contentDir)), fallback_(std::make_shared<MaterialAsset>()) {}

std::filesystem::path MaterialLibrary::fileOf(std::string_view path) const {
    std::string name(path);
    if (name.starts_with("materials/")) name.erase(0, 10);
    if (!name.ends_with(".json")) name += ".json";
    return contentDir_ / "materials" / name;
}

std::shared_ptr<const MaterialAsset> MaterialLibrary::get(std::string_view path) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    std::shared_ptr<const MaterialAsset> asset = fallback_;
    const std::filesystem::path file = fileOf(path);
    try {
        std::ifstream in(file);
        if (!in) throw std::runtime_error(file.string() + ": cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        asset = std::make_shared<const MaterialAsset>(MaterialAsset::parse(text.str(), file.string()));
    } catch (const std::exception& e) {
        logError(std::string("material ") + std::string(path) + ": " + e.what() + " (drawing it plain grey)");
    }
    assets_.emplace(std::string(path), asset);
    return asset;
}

} // namespace pr
