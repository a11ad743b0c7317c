#pragma once
// The shell ejected by a shot: thrown up and spun once when it starts.
#include "platform/core/Component.h"

namespace pr {
class Rigidbody;
}

class BulletShell : public pr::Component {
public:
    pr::Ref<pr::Rigidbody> _rigidBody;
    float speed = 10;

    void start() override;
};
