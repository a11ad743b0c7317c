#include "platform/audio/ClipLibrary.h"

#include "platform/audio/Recipe.h"
#include "platform/audio/Synthesizer.h"
#include "platform/core/DataReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace pr {

ClipLibrary::ClipLibrary(const std::filesystem::path& folder, int sampleRate) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        errors_.push_back(folder.string() + ": cannot read the folder: " + error.message());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        load(file, sampleRate);
    }
}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) const {
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) {
        names.push_back(name);
    }
    return names;
}

void ClipLibrary::load(const std::filesystem::path& file, int sampleRate) {
    DataReader reader(file.string(), errors_);
    const nlohmann::json* doc = reader.load(file);
    if (!doc) return;
    try {
        const std::string name = file.stem().string();
        clips_[name] = std::make_shared<const AudioClip>(synthesize(Recipe::fromJson(*doc), name, sampleRate));
    } catch (const RecipeError& e) {
        reader.error(e.field(), e.problem());
    }
}

} // namespace pr
