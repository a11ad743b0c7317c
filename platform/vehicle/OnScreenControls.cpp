/*
 * Pointer handlers note what the finger is doing, and update turns that into a DriveCommand
 * entered in DriveInput under the control's own address. An idle, released or disabled control
 * clears its own entry, so it takes back only its own command and not another control's. While the
 * layout editor is active, drags go to the editor and new presses are ignored. ControlChoice works
 * earlier in the chain: it stores the way of steering and has the player's cars refresh their
 * settings.
 */
#include "platform/vehicle/OnScreenControls.h"

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControlLayout.h"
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

PR_COMPONENT(ControlChoice) {
    t.field("card", &ControlChoice::card);
    t.method("Choose", &ControlChoice::Choose);
}

PR_COMPONENT(TiltSteering) {
    t.field("deadZone", &TiltSteering::deadZone);
    t.field("fullTilt", &TiltSteering::fullTilt);
    t.field("sensitivity", &TiltSteering::sensitivity);
    t.field("centre", &TiltSteering::centre);
    t.field("smoothing", &TiltSteering::smoothing);
    t.method("Recalibrate", &TiltSteering::Recalibrate);
}

// ---- DriveButton ----

bool movedByLayoutEditor(const Component& control, const PointerEvent& e) {
    // True means the drag is used up, even when no editor is found two levels up (control, group,
    // then the group's parent), so a control never drives while editing.
    if (!LayoutEditor::editing()) return false;
    const SceneObject* group = control.object().parent();
    if (LayoutEditor* editor = group && group->parent() ? group->parent()->getComponent<LayoutEditor>() : nullptr)
        editor->dragged(controlPath(control), e.delta);
    return true;
}

void DriveButton::onPointerDown(const PointerEvent&) { held_ = !LayoutEditor::editing(); }
void DriveButton::onPointerUp(const PointerEvent&) { held_ = false; }
void DriveButton::onDrag(const PointerEvent& e) { movedByLayoutEditor(*this, e); }

// The press is forgotten along with the command, so a button disabled under a finger is not still
// held when it is enabled again.
void DriveButton::onDisable() {
    held_ = false;
    DriveInput::clear(this);
}

void DriveButton::update() {
    if (!held_) {
        DriveInput::clear(this);
        return;
    }
    // A button gives full lock at once and marks it as digital; the wheel and the tilt give graded
    // values and leave that flag at its default.
    DriveCommand c;
    switch (action) {
        case DriveAction::SteerLeft: c = {.steer = -1, .digitalSteer = true}; break;
        case DriveAction::SteerRight: c = {.steer = 1, .digitalSteer = true}; break;
        case DriveAction::Accelerate: c.throttle = 1; break;
        case DriveAction::Brake: c.brake = 1; break;
        case DriveAction::Handbrake: c.handbrake = true; break;
        case DriveAction::LookBack: c.lookBack = true; break;
    }
    DriveInput::set(this, c);
}

// ---- SteeringWheelControl ----

float SteeringWheelControl::pointerAngle(const PointerEvent& e) const {
    // Without a rect the offset stays zero and the angle is 0 for every position, so dragging
    // leaves the wheel still.
    Vec2 centre = e.position;
    if (auto* rect = getComponent<ui::RectTransform>()) centre = rect->screenRect().centre();
    const Vec2 d = e.position - centre;
    // Clockwise positive, like the wheel's own angle.
    return -glm::degrees(std::atan2(d.y, d.x));
}

void SteeringWheelControl::onPointerDown(const PointerEvent& e) {
    if (LayoutEditor::editing()) return;
    held_ = true;
    // Only the grab angle is taken, so the wheel does not jump to the finger when touched.
    grabAngle_ = pointerAngle(e);
}

void SteeringWheelControl::onDrag(const PointerEvent& e) {
    if (movedByLayoutEditor(*this, e) || !held_) return;
    const float now = pointerAngle(e);
    // The shorter way round, so crossing the -180/180 seam turns a little, not a lot.
    float step = std::remainder(now - grabAngle_, 360.0f);
    // Each step is measured from the last drag, not from the press: going from 170 to -170 gives
    // remainder(-340, 360), a turn of 20.
    grabAngle_ = now;
    // Turning past the stop is not stored up, so dragging back moves the wheel at once.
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
        // At 540 degrees per second a 1/60 s frame takes back 9 degrees. A smaller remaining angle
        // snaps to 0, as subtracting would overshoot and swing about the centre. Unscaled time
        // keeps the return speed the same when the game's time is slowed.
        const float back = returnSpeed * Time::unscaledDeltaTime();
        angle_ = std::abs(angle_) <= back ? 0.0f : angle_ - std::copysign(back, angle_);
    }
    Vec3 e = transform().localEulerAngles();
    e.z = -angle_;
    transform().setLocalEulerAngles(e);
    // The angle decides, not the finger, so a released wheel goes on steering, less and less,
    // until it is back at centre.
    if (VehicleSettings::steeringWheel && angle_ != 0) DriveInput::set(this, {.steer = steer()});
    else DriveInput::clear(this);
}

// ---- TiltSteering ----

float TiltSteering::sidewaysDegrees(const Vec3& a) {
    // The result lies in -90..90 and depends on direction only, not on the strength of the
    // reading; an all-zero reading gives 0.
    return glm::degrees(std::atan2(a.x, std::sqrt(a.y * a.y + a.z * a.z)));
}

float TiltSteering::steerFor(float sideways) const {
    const float lean = std::remainder(sideways - centre, 360.0f);
    // Steering grows from 0 at the edge of the dead zone, without a jump. With a dead zone of 5, a
    // full tilt of 25 and sensitivity 1, a lean of 17.5 is 12.5 beyond and gives 0.5; 30 gives
    // full lock.
    const float beyond = std::abs(lean) - deadZone;
    if (beyond <= 0) return 0.0f;
    // Both lower limits keep the divisions away from zero.
    const float full = std::max(fullTilt / std::max(sensitivity, 0.1f), 1.0f);
    return std::copysign(std::min(beyond / full, 1.0f), lean);
}

void TiltSteering::readOptions() {
    chosen_ = DriveOptions::tiltSteering();
    deadZone = DriveOptions::tiltDeadZone();
    sensitivity = DriveOptions::tiltSensitivity();
    centre = DriveOptions::tiltCentre();
}

void TiltSteering::Recalibrate() {
    // Rounded before use because the key holds an integer, so the centre in use now equals the one
    // read back later.
    centre = std::round(sidewaysDegrees(Input::acceleration()));
    Prefs::setInt(DriveOptions::TiltCentre, static_cast<int>(centre));
    smoothed_ = 0;
}

void TiltSteering::onEnable() {
    readOptions();
    smoothed_ = 0;
}

void TiltSteering::onDisable() { DriveInput::clear(this); }

void TiltSteering::update() {
    // Without a sensor the tilt keys would steer too; the keyboard already does.
    if (!Input::state().hasTiltSensor() || !chosen_) {
        DriveInput::clear(this);
        return;
    }
    const float wanted = steerFor(sidewaysDegrees(Input::acceleration()));
    // Exponential smoothing closes the same share of the gap per second at any frame rate: about
    // 63% after `smoothing` seconds. The lower limit allows a smoothing of 0.
    smoothed_ += (wanted - smoothed_) * (1 - std::exp(-Time::unscaledDeltaTime() / std::max(smoothing, 1e-3f)));
    DriveInput::set(this, {.steer = smoothed_});
}

// ---- ControlChoice ----

void ControlChoice::start() {
    if (card) card->setActive(Prefs::getInt(DriveOptions::ControlChosen) != 1);
}

void ControlChoice::Choose(int way) {
    if (way < 1 || way > 3) return;
    // Tilt (3) is stored as scheme 1 plus the tilt key. The keys are written before the cars
    // refresh, since the refresh works from the stored scheme.
    Prefs::setInt("controll", way == 2 ? 2 : 1);
    Prefs::setInt(DriveOptions::TiltSteering, way == 3 ? 1 : 0);
    Prefs::setInt(DriveOptions::ControlChosen, 1);
    if (Runtime* rt = Runtime::current())
        for (CarController* car : rt->findObjectsOfType<CarController>())
            if (car->driver == CarDriver::Player) car->RefreshSettings();
    if (card) card->setActive(false);
}

} // namespace pr
