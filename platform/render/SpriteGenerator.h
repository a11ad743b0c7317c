#pragma once
// Sprites drawn in code, for a game without art: white shapes whose alpha
// carries the form, so a tint colours them without dark fringes.
#include "platform/render/Image.h"

namespace pr {

enum class SpriteShape {
    Circle,     // filled disc
    Ring,       // circle outline, a tenth of the size thick
    RoundedBox, // square with corners of a quarter of the size
    SoftDot,    // round falloff, opaque centre to clear edge (particles, glows)
    Gradient,   // opaque at the bottom fading to clear at the top
};

class SpriteGenerator {
public:
    static Image make(SpriteShape shape, int size = 128);
};

} // namespace pr
