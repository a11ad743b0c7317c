#pragma once
// The orbit camera's drag control: drags add up, decay toward zero each
// frame, and the horizontal share turns the camera round its target.
#include "platform/core/Component.h"

class CameraController : public pr::Component {
public:
    pr::Ref<pr::SceneObject> target;
    float _lerpRate = 0.1f;
    float _xRotation = 0;
    float _yYRotation = 0;

    void Rotate(float xMovement, float yMovement);

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    int subscription_ = 0;
};
