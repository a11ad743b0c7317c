#pragma once
// The on-screen driving controls, UI widgets a car's scene can hold.
//
// OnScreenControls marks a group of them with the "controll" scheme it
// belongs to (1 arrow buttons, 2 steering wheel); CarController's
// RefreshSettings shows the group of the stored scheme and hides the other.
// DriveButton is one held button (steer left / right, accelerate,
// brake / reverse, handbrake). SteeringWheelControl is a wheel turned by a
// finger dragged around its centre that springs back when let go; it steers
// only while VehicleSettings::steeringWheel is set. TiltSteering steers by
// the device's tilt beyond a dead zone, when the device has a tilt sensor.
#include "platform/core/Component.h"

namespace pr {

class OnScreenControls : public Component {
public:
    int scheme = 1;
};

enum class DriveAction { SteerLeft, SteerRight, Accelerate, Brake, Handbrake };

class DriveButton : public Component {
public:
    DriveAction action = DriveAction::Accelerate;
    bool held() const { return held_; }

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onDisable() override;
    void update() override;

private:
    bool held_ = false;
};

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
    float deadZone = 0.08f;   // in g, sideways tilt that does nothing
    float fullTilt = 0.45f;   // in g, sideways tilt for full lock

    // The steering a sideways reading gives (exposed for the control tests).
    float steerFor(float sideways) const;
    void onDisable() override;
    void update() override;
};

} // namespace pr

PR_ENUM(pr::DriveAction, "SteerLeft", "SteerRight", "Accelerate", "Brake", "Handbrake");
