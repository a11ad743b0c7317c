#pragma once
// A traffic car's visible wheel: spins with its wheel collider, turns with
// the steering and sits where the suspension puts it.
#include "platform/core/Component.h"

namespace pr {
class WheelCollider;
}

class AIWheelScript : public pr::Component {
public:
    pr::Ref<pr::WheelCollider> myWheelCollider;

    void update() override;
};
