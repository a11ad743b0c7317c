#pragma once
// Keeps the object facing the main camera.
#include "platform/core/Component.h"

class LookAtScript : public pr::Component {
public:
    void update() override;
};
