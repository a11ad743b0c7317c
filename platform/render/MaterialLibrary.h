#pragma once
// Material assets by path under the content folder ("materials/glass",
// "glass" or "materials/glass.json"), each read once and shared.
#include "platform/render/MaterialAsset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class MaterialLibrary {
public:
    explicit MaterialLibrary(std::filesystem::path contentDir);

    // A missing or faulty file is reported once and gives the plain default material.
    std::shared_ptr<const MaterialAsset> get(std::string_view path);
    // Reads the file afresh: null with the errors appended when it is missing or faulty.
    std::shared_ptr<const MaterialAsset> load(std::string_view path, std::vector<std::string>& errors) const;
    // Nullopt when the name would lead out of the materials folder.
    std::optional<std::filesystem::path> fileOf(std::string_view path) const;

private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::shared_ptr<const MaterialAsset>, std::less<>> assets_;
    std::shared_ptr<const MaterialAsset> fallback_;
};

// Reads every file of the materials folder; returns all errors.
std::vector<std::string> validateMaterials(const std::filesystem::path& contentDir);

} // namespace pr
