// Animation controllers and clips: the input is read as both, with the
// shipped clips at hand for the controller's states.
#include "platform/anim/AnimationLibrary.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pr::AnimationLibrary library(PRECINCT_CONTENT_DIR);
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto clips = [](const std::string& name, std::string& error) {
        std::vector<std::string> errors;
        auto clip = library.clip(name, errors);
        if (!errors.empty()) error = errors.front();
        return clip;
    };
    std::vector<std::string> errors;
    pr::AnimatorController::parse(text, "fuzz.controller.json", clips, errors);
    if (auto clip = pr::AnimationClip::parse(text, "fuzz.clip.json", errors)) {
        clip->localTime(0.5f, true);
        // Three seconds of play, a frame at a time, as an animator steps it.
        for (float t = 0; t < 3; t += 0.02f) clip->forEachEventPassed(t, t + 0.02f, t == 0, clip->loop, [](const pr::ClipEvent&) {});
    }
    return 0;
}
