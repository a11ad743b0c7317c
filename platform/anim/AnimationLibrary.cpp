#include "platform/anim/AnimationLibrary.h"

#include "platform/core/Log.h"

#include <fstream>
#include <sstream>

namespace pr {
namespace {

bool readFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

} // namespace

std::filesystem::path AnimationLibrary::fileOf(std::string_view name, std::string_view suffix) const {
    if (endsWith(name, ".json")) return contentDir_ / name;
    const std::string file = std::string(name) + std::string(suffix);
    return name.find('/') == std::string_view::npos ? contentDir_ / "anim" / file : contentDir_ / file;
}

std::string AnimationLibrary::label(const std::filesystem::path& file) const {
    return file.lexically_relative(contentDir_).generic_string();
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(std::string_view name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    const auto file = fileOf(name, ".controller.json");
    std::vector<std::string> errors;
    std::shared_ptr<const AnimatorController> loaded;
    std::string text;
    if (!readFile(file, text)) {
        errors.push_back(label(file) + ": cannot read the controller file");
    } else {
        auto clips = [this](const std::string& clipName, std::string& error) {
            std::vector<std::string> clipErrors;
            auto c = clip(clipName, clipErrors);
            for (const std::string& e : clipErrors) error += (error.empty() ? "" : "; ") + e;
            return c;
        };
        loaded = AnimatorController::parse(text, label(file), clips, errors);
    }
    for (const std::string& e : errors) logError(e);
    controllers_.emplace(std::string(name), loaded);
    return loaded;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(std::string_view name, std::vector<std::string>& errors) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        const auto file = fileOf(name, ".clip.json");
        LoadedClip loaded;
        std::string text;
        if (!readFile(file, text)) loaded.errors.push_back(label(file) + ": cannot read the clip file");
        else loaded.clip = AnimationClip::parse(text, label(file), loaded.errors);
        it = clips_.emplace(std::string(name), std::move(loaded)).first;
    }
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.clip;
}

} // namespace pr
