#pragma once
// A physical bullet: it leaves an impact effect on "Static" scenery and goes
// 0.1 s after its first collision. What it strikes reacts on its own.
#include "platform/core/Component.h"

class Gun;

class Bullet : public pr::Component {
public:
    pr::Ref<Gun> gun;

    static constexpr float kRemoveDelay = 0.1f;

    void onCollisionEnter(const pr::Collision& collision) override;
};
