#pragma once
// Seedable random source shared by the game.
#include "platform/core/Math.h"

#include <cstdint>

namespace pr {

struct Random {
    static void seed(std::uint32_t s);
    // Integer in [min, max); returns min when the range is empty.
    static int range(int min, int max);
    // Float in [min, max].
    static float range(float min, float max);
    static float value();  // [0, 1]
    static Vec2 insideUnitCircle();
    static Vec3 insideUnitSphere();
};

} // namespace pr
