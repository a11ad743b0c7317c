// Material files.
#include "platform/render/MaterialAsset.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    // Conversion runs only when parsing yields an asset; error messages are dropped, since
    // malformed input is expected here.
    if (auto m = pr::MaterialAsset::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", errors))
        m->toMaterial();
    return 0;
}
