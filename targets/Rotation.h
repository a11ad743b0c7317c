#pragma once
// Spins the object about its own axes, `speed` degrees a second on each.
#include "platform/core/Component.h"

class Rotation : public pr::Component {
public:
    pr::Vec3 speed{0};

    void update() override;
};
