#pragma once
// Throws its body once, along the object's forward direction, at start.
#include "platform/core/Component.h"

namespace pr {
class Rigidbody;
}

class BottleThrough : public pr::Component {
public:
    pr::Ref<pr::Rigidbody> rigiBody;
    float force = 5;

    void start() override;
};
