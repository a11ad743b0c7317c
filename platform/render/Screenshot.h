#pragma once
// Reads what has been drawn into the back buffer; call before swapping.
#include "platform/render/Image.h"

#include <string>

namespace pr {

class Screenshot {
public:
    // The picture upright (top row first), opaque.
    static Image capture(glm::ivec2 drawableSize);
    static bool save(const std::string& path, glm::ivec2 drawableSize);
};

} // namespace pr
