#pragma once
// Removes its object `time` seconds after it starts (effects that tidy themselves away).
#include "platform/core/Component.h"

class AutoDestroy : public pr::Component {
public:
    float time = 1;

    void start() override;
};
