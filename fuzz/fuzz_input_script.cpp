// Input scripts (--script).
#include "platform/input/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        pr::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script");
    } catch (const pr::InputScriptError&) {
        // A faulty script is refused: the expected outcome for most inputs.
    }
    return 0;
}
