#pragma once
// Moves the object along its forward direction by `speed` every frame.
#include "platform/core/Component.h"

class MoveToDirection : public pr::Component {
public:
    float speed = 0;

    void update() override;
};
