#pragma once
// Every sound of the game, synthesised at start-up from the recipes of one
// folder (see Recipe.h for the recipe language). A clip is named after its
// file: content/audio/shot.json is "shot".
//
// A recipe that cannot be read does not stop the others: it is left out and
// one line naming the file and the field ("shot.json: layers[1].decay: must be
// a number from 0 to 120") is kept in errors() for the caller to show.
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class ClipLibrary {
public:
    explicit ClipLibrary(const std::filesystem::path& folder, int sampleRate = kDefaultSampleRate);

    // nullptr when no clip has that name.
    std::shared_ptr<const AudioClip> get(std::string_view name) const;
    std::vector<std::string> names() const;
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void load(const std::filesystem::path& file, int sampleRate);

    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::vector<std::string> errors_;
};

} // namespace pr
