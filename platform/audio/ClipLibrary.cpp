/*
 * Parses the recipes while constructing, then has one worker thread synthesise them in name order.
 * get() goes through the same make() as the worker, so a clip is produced once, by whichever
 * thread arrives first. The map itself no longer changes once the worker runs, so both threads can
 * walk it without a lock.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/Synthesizer.h"
#include "platform/core/DataReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace pr {

ClipLibrary::ClipLibrary(const std::filesystem::path& folder, int sampleRate) : sampleRate_(sampleRate) {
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
    // Directory order is unspecified; sorting makes the order of loading and of error lines
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        load(file);
    }
    // The worker walks clips_, so it must start after the last load().
    if (!clips_.empty()) worker_ = std::thread(&ClipLibrary::synthesizeAll, this);
}

ClipLibrary::~ClipLibrary() {
    // The flag is checked between clips, so the join waits for no more than the clip in progress.
    stopping_ = true;  // clips nobody asked for are not worth finishing
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) const {
    auto found = clips_.find(name);
    if (found == clips_.end()) return nullptr;
    // Returning from call_once also makes the finished clip visible to this thread, so it can be
    // read without a lock.
    make(found->first, *found->second);
    return found->second->clip;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : clips_) {
        names.push_back(name);
    }
    return names;
}

void ClipLibrary::load(const std::filesystem::path& file) {
    DataReader reader(file.string(), errors_);
    const nlohmann::json* doc = reader.load(file);
    if (!doc) return;
    try {
        auto entry = std::make_unique<Entry>();
        entry->recipe = Recipe::fromJson(*doc);
        clips_.emplace(file.stem().string(), std::move(entry));
    } catch (const RecipeError& e) {
        reader.error(e.field(), e.problem());
    }
}

// Whoever comes first synthesises; a second caller waits for that one.
void ClipLibrary::make(const std::string& name, Entry& entry) const {
    std::call_once(entry.made, [&] {
        entry.clip = std::make_shared<const AudioClip>(synthesize(entry.recipe, name, sampleRate_));
    });
}

void ClipLibrary::synthesizeAll() {
    for (auto& [name, entry] : clips_) {
        if (stopping_) return;
        make(name, *entry);
    }
}

} // namespace pr
