// Scene and template files: the input is read as both, with the shipped
// templates at hand so instances resolve.
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pr::TemplateLibrary templates(PRECINCT_CONTENT_DIR);
    pr::SceneLoader loader(templates);
    const std::string text(reinterpret_cast<const char*>(data), size);
    loader.parseScene(text, "fuzz.json");
    loader.parseTemplate(text, "fuzz.json");
    return 0;
}
