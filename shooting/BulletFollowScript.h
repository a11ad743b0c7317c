#pragma once
// The bullet camera's holder: during the ride it pulls the rig after the
// bullet, swings the holder to and fro around it and keeps it in view.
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

private:
    pr::SceneObject* rig() const;
};
