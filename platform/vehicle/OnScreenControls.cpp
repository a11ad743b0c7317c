#include "platform/vehicle/OnScreenControls.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/DriveInput.h"
#include "platform/vehicle/VehicleSettings.h"

#include <algorithm>
#include <cmath>

namespace pr {

PR_COMPONENT(OnScreenControls) { t.field("scheme", &OnScreenControls::scheme); }

PR_COMPONENT(DriveButton) { t.field("action", &DriveButton::action); }

PR_COMPONENT(SteeringWheelControl) {
    t.field("maxAngle", &SteeringWheelControl::maxAngle);
    t.field("returnSpeed", &SteeringWheelControl::returnSpeed);
}

PR_COMPONENT(TiltSteering) {
    t.field("deadZone", &TiltSteering::deadZone);
    t.field("fullTilt", &TiltSteering::fullTilt);
}

// ---- DriveButton ----

void DriveButton::onPointerDown(const PointerEvent&) { held_ = true; }
void DriveButton::onPointerUp(const PointerEvent&) { held_ = false; }

void DriveButton::onDisable() {
    held_ = false;
    DriveInput::clear(this);
}

void DriveButton::update() {
    if (!held_) {
        DriveInput::clear(this);
        return;
    }
    DriveCommand c;
    switch (action) {
        case DriveAction::SteerLeft: c.steer = -1; break;
        case DriveAction::SteerRight: c.steer = 1; break;
        case DriveAction::Accelerate: c.throttle = 1; break;
        case DriveAction::Brake: c.brake = 1; break;
        case DriveAction::Handbrake: c.handbrake = true; break;
    }
    DriveInput::set(this, c);
}

// ---- SteeringWheelControl ----

float SteeringWheelControl::pointerAngle(const PointerEvent& e) const {
    Vec2 centre = e.position;
    if (auto* rect = getComponent<ui::RectTransform>()) centre = rect->screenRect().centre();
    const Vec2 d = e.position - centre;
    // Clockwise positive, like the wheel's own angle.
    return -glm::degrees(std::atan2(d.y, d.x));
}

void SteeringWheelControl::onPointerDown(const PointerEvent& e) {
    held_ = true;
    grabAngle_ = pointerAngle(e);
}

void SteeringWheelControl::onDrag(const PointerEvent& e) {
    if (!held_) return;
    const float now = pointerAngle(e);
    // The shorter way round, so crossing the -180/180 seam turns a little, not a lot.
    float step = std::remainder(now - grabAngle_, 360.0f);
    grabAngle_ = now;
    angle_ = std::clamp(angle_ + step, -maxAngle, maxAngle);
}

void SteeringWheelControl::onPointerUp(const PointerEvent&) { held_ = false; }

void SteeringWheelControl::onDisable() {
    held_ = false;
    angle_ = 0;
    DriveInput::clear(this);
}

void SteeringWheelControl::update() {
    if (!held_) {
        const float back = returnSpeed * Time::unscaledDeltaTime();
        angle_ = std::abs(angle_) <= back ? 0.0f : angle_ - std::copysign(back, angle_);
    }
    Vec3 e = transform().localEulerAngles();
    e.z = -angle_;
    transform().setLocalEulerAngles(e);
    if (VehicleSettings::steeringWheel && angle_ != 0) DriveInput::set(this, {.steer = steer()});
    else DriveInput::clear(this);
}

// ---- TiltSteering ----

float TiltSteering::steerFor(float sideways) const {
    const float beyond = std::abs(sideways) - deadZone;
    if (beyond <= 0) return 0.0f;
    return std::copysign(std::min(beyond / std::max(fullTilt - deadZone, 1e-3f), 1.0f), sideways);
}

void TiltSteering::onDisable() { DriveInput::clear(this); }

void TiltSteering::update() {
    // Without a sensor the tilt keys would steer too; the keyboard already does.
    if (!Input::state().hasTiltSensor()) {
        DriveInput::clear(this);
        return;
    }
    DriveInput::set(this, {.steer = steerFor(Input::acceleration().x)});
}

} // namespace pr
