#pragma once
// The on-screen driving controls, UI widgets a car's scene can hold.
//
// OnScreenControls marks a group of them with the "controll" scheme it
// belongs to (1 arrow buttons, 2 steering wheel); CarController's
// RefreshSettings shows the group of the stored scheme and hides the other.
// DriveButton is one held button (steer left / right, accelerate,
// brake / reverse, handbrake, look back). SteeringWheelControl is a wheel turned by a
// finger dragged around its centre that springs back when let go; it steers
// only while VehicleSettings::steeringWheel is set. TiltSteering steers by
// the device's tilt beyond a dead zone, when the device has a tilt sensor
// and the player chose tilt steering; the pedals stay on screen with it.
#include "platform/core/Component.h"

namespace pr {

class OnScreenControls : public Component {
public:
    int scheme = 1;
};

enum class DriveAction { SteerLeft, SteerRight, Accelerate, Brake, Handbrake, LookBack };

class DriveButton : public Component {
public:
    DriveAction action = DriveAction::Accelerate;
    bool held() const { return held_; }

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onDrag(const PointerEvent& e) override;
    void onDisable() override;
    void update() override;

private:
    bool held_ = false;
};

// In the layout editor a dragged control moves (and does not drive).
bool movedByLayoutEditor(const Component& control, const PointerEvent& e);

class SteeringWheelControl : public Component {
public:
    float maxAngle = 180;     // degrees of wheel turn for full lock
    float returnSpeed = 540;  // degrees per second back to centre when released
    float angle() const { return angle_; }  // positive: turned right (clockwise)
    float steer() const { return angle_ / maxAngle; }

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent&) override;
    void onDisable() override;
    void update() override;

private:
    float angle_ = 0;
    float grabAngle_ = 0;   // pointer angle where the drag last was
    bool held_ = false;
    float pointerAngle(const PointerEvent& e) const;
};

class TiltSteering : public Component {
public:
    // Degrees of sideways tilt, measured from `centre`, that do nothing.
    float deadZone = 5;
    // Degrees beyond the dead zone for full lock, divided by `sensitivity`.
    float fullTilt = 25;
    float sensitivity = 1;
    float centre = 0;         // degrees of sideways tilt that count as level
    float smoothing = 0.12f;  // seconds; a shaking hand does not shake the car

    // The steering a sideways tilt in degrees gives, before smoothing.
    float steerFor(float sidewaysDegrees) const;
    // Degrees the device leans toward its right edge.
    static float sidewaysDegrees(const Vec3& acceleration);
    // The tilt the device has now counts as level from now on (and is stored).
    void Recalibrate();
    // Takes the choice of tilt steering, the dead zone, sensitivity and
    // centre from the driving options.
    void readOptions();
    bool chosen() const { return chosen_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    float smoothed_ = 0;
    bool chosen_ = false;
};

// The first time the driving controls show, a card offers the three ways to
// steer. The choice is stored ("controll" 1 with or without
// "DriveTiltSteering", or "controll" 2) and applied at once, and the card
// does not come back ("DriveControlChosen" 1); the settings change the same
// keys later.
class ControlChoice : public Component {
public:
    Ref<SceneObject> card;
    void start() override;
    // 1 arrow buttons, 2 the steering wheel, 3 tilt (the pedals stay in all).
    void Choose(int way);
};

} // namespace pr

PR_ENUM(pr::DriveAction, "SteerLeft", "SteerRight", "Accelerate", "Brake", "Handbrake", "LookBack");
