#pragma once
// Controllers and clips from the content folder, each file read once.
// Names: "menu" is anim/menu.controller.json (or anim/menu.clip.json for a
// clip); a name with a folder ("ui/menu") is taken from the content folder
// itself, and a name ending in ".json" is a file path under it.
#include "platform/anim/AnimatorController.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class AnimationLibrary {
public:
    explicit AnimationLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    // Null when the file is missing or malformed; its errors are logged once.
    std::shared_ptr<const AnimatorController> controller(std::string_view name);
    // Null with the errors appended when the file is missing or malformed.
    std::shared_ptr<const AnimationClip> clip(std::string_view name, std::vector<std::string>& errors);

    // Reads a controller afresh: null with the errors appended when it is missing or malformed.
    std::shared_ptr<const AnimatorController> loadController(std::string_view name, std::vector<std::string>& errors);

    // Nullopt when the name would lead out of the content folder.
    std::optional<std::filesystem::path> fileOf(std::string_view name, std::string_view suffix) const;

private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    struct LoadedClip {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<std::string> errors;
    };
    std::map<std::string, LoadedClip, std::less<>> clips_;

    std::string label(const std::filesystem::path& file) const;
};

// Reads every controller and clip of the anim folder; returns all errors.
std::vector<std::string> validateAnimations(const std::filesystem::path& contentDir);

} // namespace pr
