#pragma once
// Drives a car body on four WheelColliders: an engine with a torque curve
// and automatic gears, speed-sensitive steering, brakes, reverse, a handbrake
// that lets the rear slide, anti-roll bars and a low centre of mass.
//
// The object carries the Rigidbody; the wheels are found by name below it
// ("Wheels/FL", "Wheels/FR", "Wheels/RL", "Wheels/RR", each a WheelCollider
// whose first child is the visible wheel) unless set in the fields. Every
// handling value is a field, so each car's template holds its own.
//
// Who drives: `driver` Player reads DriveInput each step (and H horn, L
// light bar, C camera view); AI takes the command an AIDriver gives with
// setCommand(); None keeps its hands off the wheels, so a traffic script
// may drive the WheelColliders directly.
#include "platform/core/Component.h"
#include "platform/vehicle/DriveInput.h"

#include <vector>

namespace pr {

class Rigidbody;
class WheelCollider;

enum class CarDriver { None, Player, AI };

class CarController : public Component {
public:
    CarDriver driver = CarDriver::None;

    // ---- Engine and gears ----
    float peakTorque = 320;      // newton metres at the crank, at peakRpm
    float idleRpm = 900;
    float peakRpm = 4200;
    float redlineRpm = 6500;
    float idleTorqueShare = 0.55f;     // torque at idle as a share of the peak
    float redlineTorqueShare = 0.7f;   // and at the red line
    std::vector<float> gearRatios{3.4f, 2.1f, 1.45f, 1.1f, 0.87f};
    float reverseRatio = 3.2f;
    float finalDrive = 3.6f;
    float shiftUpRpm = 5800;
    float shiftDownRpm = 2400;
    float topSpeed = 180;        // km/h; the engine gives nothing beyond it
    float reverseTopSpeed = 30;  // km/h
    bool frontDrive = false;     // false: the rear wheels drive

    // ---- Steering ----
    float maxSteerAngle = 34;        // degrees, at a standstill
    // The lock narrows with speed: linearly down to `steerAngleAtSpeed` at
    // `steerFadeSpeed`, then with the square of the speed, so that full lock
    // asks the tyres for the same sideways pull at any speed above it.
    float steerAngleAtSpeed = 9;     // degrees, at `steerFadeSpeed`
    float steerFadeSpeed = 120;      // km/h
    float steerSpeed = 160;          // degrees per second the wheels turn
    // Keys, buttons and a d-pad steer all or nothing; the car eases that in
    // over `steerRampTime` seconds (centre to full lock) and lets it go back
    // over `steerReturnTime`. Analog steering goes out as it comes.
    float steerRampTime = 0.4f;
    float steerReturnTime = 0.2f;

    // ---- Brakes and grip ----
    float brakeTorque = 3200;        // per wheel, newton metres
    float handbrakeTorque = 4000;    // rear wheels
    float handbrakeRearGrip = 0.45f; // rear sideways grip share while the handbrake is held
    float frontGrip = 1.6f;          // wheel sideways friction
    float rearGrip = 1.7f;
    float forwardGrip = 1.5f;
    float antiRoll = 9000;           // newtons per metre of travel difference on an axle
    float downforce = 2;             // newtons per (m/s)^2, keeps a fast car planted
    float airDrag = 0.42f;           // newtons per (m/s)^2 against the motion
    float coastDeceleration = 0.6f;  // m/s^2 of rolling resistance and engine braking off the throttle
    Vec3 centerOfMass{0, 0.1f, 0};   // body frame; low, so a kerb cannot flip it

    // The smallest relative collision speed that counts as a hit.
    float minCollisionForce = 5;

    Ref<WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;

    // ---- Readings ----
    float speedKmh() const;          // velocity magnitude x 3.6
    float forwardSpeed() const;      // m/s along the car's forward axis, negative reversing
    float engineRpm() const { return rpm_; }
    int gear() const { return gear_; }  // 1.. forward, -1 reverse, 0 neutral
    bool reversing() const { return gear_ < 0; }
    bool braking() const { return braking_; }
    // How hard the tyres slide, 0 (gripping) to 1 (sliding fully).
    float tyreSlip() const { return slip_; }
    const DriveCommand& command() const { return command_; }

    // Straight-line distance to the target set last; after useOdometer()
    // (free roaming) the odometer: it grows by the distance moved in a
    // physics step while the car goes forward faster than 1 m/s, not in
    // reverse, and otherwise shrinks by it, never below 0.
    float distance() const;
    void setTarget(const Vec3& target);
    void useOdometer();

    // ---- Operations ----
    void setCommand(const DriveCommand& command) { aiCommand_ = command; }
    // Re-reads "VSound" (1: this car's sound sources stop and the listener
    // goes silent; 0: they play and the listener is at 1), "controll"
    // (1: on-screen arrow buttons; 2: the on-screen wheel, with the global
    // steering-wheel flag set) and the driving options (DriveOptions; with
    // tilt steering chosen neither arrows nor wheel show, the pedals do).
    void RefreshSettings();
    void setLights(bool on);
    bool lightsOn() const { return lightsOn_; }
    // Shows or hides the child "LightBar" (and with it its siren).
    void ToggleLightBar();
    void Horn();
    // Upright again, a little above where it stood, keeping its heading.
    void Reset();

    // The cars driven by an AI driver whose object is active.
    static int activeAICount();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;

private:
    Rigidbody* body_ = nullptr;
    DriveCommand command_, aiCommand_;
    float rpm_ = 0;
    int gear_ = 1;
    float shiftTimer_ = 0;
    float steer_ = 0;       // degrees, current wheel angle
    float steerInput_ = 0;  // -1..1, the eased steering command
    bool autoAccelerate_ = false;
    bool braking_ = false;
    float slip_ = 0;
    bool lightsOn_ = true;
    bool odometer_ = false;
    Vec3 target_{0};
    float odometerValue_ = 0;
    Vec3 lastPosition_{0};

    std::vector<WheelCollider*> wheels() const;
    void findWheels();
    void readPlayerKeys();
    void steer(float dt);
    float steerLock() const;
    float easeSteering(float wanted, bool digital, float dt) const;
    void coast(float dt);
    bool isGrounded() const;
    void drive(float dt);
    float torqueAt(float rpm) const;
    void shift(float wheelRpm, float dt);
    void applyAntiRoll(WheelCollider* left, WheelCollider* right);
    void updateOdometer();
    void placeWheelMeshes();
};

} // namespace pr

PR_ENUM(pr::CarDriver, "None", "Player", "AI");
