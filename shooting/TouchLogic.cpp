#include "shooting/TouchLogic.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "shell/GameOptions.h"
#include "shell/PlayerPrefHelper.h"

PR_COMPONENT(TouchLogic) {}

// "Mouse X" and "Mouse Y" read 0.1 per pixel of pointer movement.
static constexpr float kPixelsPerAxisUnit = 10;
// A stick at rest drifts a little; full tilt moves as a swipe of this many pixels a frame.
static constexpr float kPadDeadZone = 0.15f;
static constexpr float kPadSwipePixels = 9;

void TouchLogic::start() {
    OnStart();
    // Off at the start of every level unless the player chose tilt aiming.
    pr::Prefs::setInt(PlayerPrefHelper::IS_ACCELEROMETER_ON, GameOptions::tiltAim() ? 1 : 0);
    if (pr::Runtime* rt = pr::Runtime::current()) es = rt->system<pr::ui::EventSystem>();
}

void TouchLogic::update() {
    OnUpdate();
    if (pr::Prefs::getInt(PlayerPrefHelper::IS_ACCELEROMETER_ON) != 0) {
        On_Accelerometer();
        return;
    }
    // A gamepad's right stick aims like a steady swipe: full tilt turns 90 degrees a second.
    const pr::Vec2 stick(pr::Input::state().getGamepadAxis(pr::GamepadAxis::RightX),
                         pr::Input::state().getGamepadAxis(pr::GamepadAxis::RightY));
    if (glm::length(stick) > kPadDeadZone) OnMouseLookMoved(stick * kPadSwipePixels);
    if (pr::Input::getMouseButton(1)) {
        const pr::Vec2 delta(pr::Input::getAxisRaw("Mouse X"), pr::Input::getAxisRaw("Mouse Y"));
        if (delta != pr::Vec2(0)) OnMouseLookMoved(delta * kPixelsPerAxisUnit);
    }
    if (pr::Input::touchCount() == 0 || pr::ui::EventSystem::isPointerOverUI()) return;
    dispatchTouches();
}

void TouchLogic::dispatchTouches() {
    for (int i = 0; i < pr::Input::touchCount(); ++i) {
        currTouch = i;
        const pr::Touch& touch = pr::Input::getTouch(i);
        if (touch.phase == pr::TouchPhase::Moved) OnTouchedMovedAnywhere();
        if (touch.phase == pr::TouchPhase::Stationary) OnTouchStayAnywhere();
        if (touch.phase == pr::TouchPhase::Began) sendBegan3D(touch.position);
    }
}

void TouchLogic::sendBegan3D(const pr::Vec2& position) {
    pr::Camera* camera = pr::Camera::main();
    if (!camera) return;
    ray = camera->screenPointToRay(position);
    const auto hit = pr::Physics::raycast(ray.origin, ray.direction);
    if (!hit || !hit->object) return;
    rayHitInfo = *hit;
    for (TouchLogic* receiver : hit->object->getComponents<TouchLogic>()) receiver->OnTouchBegan3D();
}
