#pragma once
// Pulses the emission of the object's material between 0 and 10.
#include "platform/core/Component.h"

namespace pr {
class MeshRenderer;
}

class Glow_Handler : public pr::Component {
public:
    pr::Ref<pr::MeshRenderer> thisMat;  // the renderer whose own material copy glows
    float glowSpeed = 10;
    float f = 0;
    int direction = 1;

    static constexpr float kMaxIntensity = 10;

    void start() override;
    void update() override;
};
