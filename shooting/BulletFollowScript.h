#pragma once
// The bullet camera's holder: during the ride it pulls the rig after the
// bullet, swings the holder to and fro around it and keeps it in view,
// never behind something in the way.
#include "platform/core/Component.h"

class ShootingMechanism;

class BulletFollowScript : public pr::Component {
public:
    pr::Ref<pr::SceneObject> bullet;
    pr::Ref<ShootingMechanism> _ShootingMechanism;
    float smoothFollow = 1000;
    pr::Vec3 offset{0};
    float count = 1;

    void onEnable() override;
    void update() override;

    // How far the camera keeps from what it would otherwise pass through.
    static constexpr float kClearance = 0.05f;

private:
    pr::SceneObject* rig() const;
    void keepInTheOpen(const pr::Vec3& bulletPosition);
};
