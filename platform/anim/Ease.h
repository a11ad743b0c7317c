#pragma once
// Easing curves: map a linear progress 0..1 to an eased one (0 -> 0,
// 1 -> 1). The back and elastic curves overshoot on the way.
#include <array>

namespace pr {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic,
    InBounce, OutBounce, InOutBounce,
};

float applyEase(Ease ease, float t);

} // namespace pr

#include "platform/core/FieldTraits.h"

PR_ENUM(pr::Ease, "linear", "inQuad", "outQuad", "inOutQuad", "inCubic", "outCubic", "inOutCubic", "inSine", "outSine",
        "inOutSine", "inExpo", "outExpo", "inOutExpo", "inBack", "outBack", "inOutBack", "inElastic", "outElastic",
        "inBounce", "outBounce", "inOutBounce");
