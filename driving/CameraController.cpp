/*
 * Mouse movement arrives through an InputManager subscription and collects in two totals, which
 * update() shrinks before using the horizontal one.
 */
#include "driving/CameraController.h"

#include "driving/InputManager.h"

PR_COMPONENT(CameraController) {
    t.field("target", &CameraController::target);
    t.field("_lerpRate", &CameraController::_lerpRate);
}

void CameraController::start() {
    subscription_ = InputManager::subscribeMouseMoved([this](float x, float y) { Rotate(x, y); });
}

// The subscribed callback holds this object's pointer, so it must not outlive the component.
void CameraController::onDestroy() { InputManager::unsubscribeMouseMoved(subscription_); }

void CameraController::Rotate(float xMovement, float yMovement) {
    _xRotation += xMovement;
    _yYRotation += yMovement;
}

void CameraController::update() {
    // At rate 0.1 each frame keeps 90 percent: a drag of 10 turns the camera by 9, then 8.1, and
    // so on.
    _xRotation = pr::lerp(_xRotation, 0.0f, _lerpRate);
    _yYRotation = pr::lerp(_yYRotation, 0.0f, _lerpRate);
    pr::Vec3 e = transform().eulerAngles();
    e.y += _xRotation;
    transform().setEulerAngles(e);
    if (target) transform().lookAt(target->transform());
}
