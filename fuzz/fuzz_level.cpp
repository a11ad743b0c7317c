// Level layouts (content/levels), with the shipped templates at hand.
#include "level/LevelLayout.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the templates library is built on the first input and shared by later ones; the
    // parser's error messages are collected but not examined.
    static pr::TemplateLibrary templates(PRECINCT_CONTENT_DIR);
    std::vector<std::string> errors;
    pr::parseLevelLayout(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", templates, errors);
    return 0;
}
