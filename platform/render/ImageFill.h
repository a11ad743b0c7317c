#pragma once
// How much of an image is shown: a bar growing from one side, or a dial
// sweeping around the centre (countdowns, cooldowns).
#include "platform/render/Rect.h"

#include <vector>

namespace pr {

enum class FillMethod { Whole, Horizontal, Vertical, Radial360 };
// Horizontal fills grow from Left or Right, vertical ones from Bottom or Top;
// a radial fill starts at the middle of the named side.
enum class FillOrigin { Bottom, Right, Top, Left };

struct ImageFill {
    FillMethod method = FillMethod::Whole;
    float amount = 1.0f; // 0..1
    FillOrigin origin = FillOrigin::Bottom;
    bool clockwise = true;

    // The shown part of the rect as a triangle fan (first point is the hub);
    // empty when nothing shows.
    std::vector<glm::vec2> fan(const Rect& rect) const;
};

} // namespace pr
