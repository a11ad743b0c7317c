#include "platform/audio/ClipLibrary.h"

#include "platform/audio/Recipe.h"
#include "platform/audio/Synthesizer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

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
    std::ifstream stream(file);
    if (!stream) {
        errors_.push_back(file.string() + ": cannot be read");
        return;
    }
    std::stringstream text;
    text << stream.rdbuf();
    try {
        const auto json = nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
        const std::string name = file.stem().string();
        clips_[name] = std::make_shared<const AudioClip>(synthesize(Recipe::fromJson(json), name, sampleRate));
    } catch (const nlohmann::json::exception& e) {
        errors_.push_back(file.string() + ": not valid JSON: " + e.what());
    } catch (const RecipeError& e) {
        errors_.push_back(file.string() + ": " + e.what());
    }
}

} // namespace pr
