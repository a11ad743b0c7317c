#pragma once
// Scene-wide light and air: sky-and-ground ambient, the sky's gradient and
// distance fog. The first enabled one applies; without one the defaults of
// the renderer's Environment do.
#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"

namespace pr {

class SceneLighting : public Component {
public:
    Color ambientSky{0.64f, 0.74f, 0.90f, 1.0f};
    Color ambientGround{0.50f, 0.45f, 0.38f, 1.0f};
    float ambientIntensity = 0.6f;
    Color skyZenith{0.24f, 0.48f, 0.84f, 1.0f};
    Color skyHorizon{0.80f, 0.88f, 0.96f, 1.0f};
    Color skyGround{0.55f, 0.58f, 0.60f, 1.0f};
    bool fog = true;
    Color fogColor{0.80f, 0.88f, 0.96f, 1.0f};
    float fogStart = 25.0f;
    float fogEnd = 140.0f;
    float shadowDistance = 40.0f;

    // The environment with this lighting and the given sun.
    Environment environment(const Sun& sun) const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace pr
