/*
 * Finds controllers and clips by name, reads them through a DataReader and keeps the results,
 * failures included, under the name as it was asked for. controller caches and logs;
 * loadController below it reads afresh and resolves the controller's clips through clip, which has
 * a cache of its own. validateAnimations runs the same reading code over the anim folder and
 * returns the errors instead of logging them.
 */
#include "platform/anim/AnimationLibrary.h"

#include "platform/core/ContentPath.h"
#include "platform/core/DataReader.h"
#include "platform/core/Log.h"

namespace pr {

std::optional<std::filesystem::path> AnimationLibrary::fileOf(std::string_view name, std::string_view suffix) const {
    if (name.ends_with(".json")) return pathInside(contentDir_, name);
    const std::string file = std::string(name) + std::string(suffix);
    return pathInside(name.find('/') == std::string_view::npos ? contentDir_ / "anim" : contentDir_, file);
}

// Works on the path text alone and uses forward slashes, so messages look the same on every
// platform.
std::string AnimationLibrary::label(const std::filesystem::path& file) const {
    return file.lexically_relative(contentDir_).generic_string();
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(std::string_view name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    std::vector<std::string> errors;
    auto loaded = loadController(name, errors);
    for (const std::string& e : errors) logError(e);
    // Null is stored too. An Animator without a controller asks again on every tick, and would
    // otherwise reread the file and log each time.
    controllers_.emplace(std::string(name), loaded);
    return loaded;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::loadController(std::string_view name, std::vector<std::string>& errors) {
    const auto file = fileOf(name, ".controller.json");
    if (!file) {
        errors.push_back("controller \"" + std::string(name) + "\" is not a name inside the content folder");
        return nullptr;
    }
    DataReader r(label(*file), errors);
    const nlohmann::json* doc = r.load(*file);
    if (!doc) return nullptr;
    // The controller reader takes one error string per clip, so several clip errors are joined
    // with "; ".
    auto clips = [this](const std::string& clipName, std::string& error) {
        std::vector<std::string> clipErrors;
        auto c = clip(clipName, clipErrors);
        for (const std::string& e : clipErrors) error += (error.empty() ? "" : "; ") + e;
        return c;
    };
    return AnimatorController::read(*doc, r, clips);
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(std::string_view name, std::vector<std::string>& errors) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        LoadedClip loaded;
        if (const auto file = fileOf(name, ".clip.json"); !file) {
            loaded.errors.push_back("clip \"" + std::string(name) + "\" is not a name inside the content folder");
        } else {
            DataReader r(label(*file), loaded.errors);
            if (const nlohmann::json* doc = r.load(*file)) loaded.clip = AnimationClip::read(*doc, r, "");
        }
        it = clips_.emplace(std::string(name), std::move(loaded)).first;
    }
    // The stored errors go to each asker, so a second controller using the same broken clip also
    // learns why it failed.
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.clip;
}

std::vector<std::string> validateAnimations(const std::filesystem::path& contentDir) {
    AnimationLibrary library(contentDir);
    std::vector<std::string> errors;
    for (const auto& file : dataFilesIn(contentDir / "anim", true)) {
        const std::string name = file.lexically_relative(contentDir).generic_string();
        // The name ends in ".json", so fileOf takes it as a path under the content folder.
        // Anything but a controller is read as a clip.
        if (name.ends_with(".controller.json")) library.loadController(name, errors);
        else library.clip(name, errors);
    }
    return errors;
}

} // namespace pr
