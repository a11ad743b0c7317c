#pragma once
// Caps the frame rate (vsync off) to spare the battery.
#include "platform/core/Component.h"

class SetFpslimit : public pr::Component {
public:
    int targetfr = 30;

    void start() override;
};
