#pragma once
// Every sound of the game, from the recipes of one folder (see Recipe.h for
// the recipe language). A clip is named after its file:
// content/audio/shot.json is "shot".
//
// Recipes are read at once; their samples are synthesised on a worker thread
// so the first frame need not wait for them. A clip asked for before the
// worker reached it is synthesised right then by the caller, so get() always
// returns a finished clip.
//
// A recipe that cannot be read does not stop the others: it is left out and
// one line naming the file and the field ("shot.json: layers[1].decay: must be
// a number from 0 to 120") is kept in errors() for the caller to show.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Recipe.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace pr {

class ClipLibrary {
public:
    explicit ClipLibrary(const std::filesystem::path& folder, int sampleRate = kDefaultSampleRate);
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // nullptr when no clip has that name.
    std::shared_ptr<const AudioClip> get(std::string_view name) const;
    std::vector<std::string> names() const;
    const std::vector<std::string>& errors() const { return errors_; }

private:
    struct Entry {
        Recipe recipe;
        std::once_flag made;
        std::shared_ptr<const AudioClip> clip;
    };

    void load(const std::filesystem::path& file);
    void make(const std::string& name, Entry& entry) const;
    void synthesizeAll();

    int sampleRate_;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> clips_;
    std::vector<std::string> errors_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

} // namespace pr
