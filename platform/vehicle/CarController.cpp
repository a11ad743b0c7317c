/*
 * Turns a driver's pedals and steering into wheel torques, brake torques, steer angles and body
 * forces, once per physics step. fixedUpdate() picks the command by who drives, steer() and
 * drive() write it to the wheel colliders, then anti-roll, downforce, drag and coasting act on the
 * rigid body. The order matters: coast() reads the gear that drive() has just settled. Engine
 * speed, slip and braking are left behind by drive() as readings for other components. Per frame,
 * key presses are handled and the visible wheels follow the colliders. Without a body, or with a
 * kinematic one, the physics step does nothing.
 */
#include "platform/vehicle/CarController.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarEffects.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/ControlLayout.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/VehicleSettings.h"

#include <algorithm>
#include <cmath>

namespace pr {

PR_COMPONENT(CarController) {
    t.field("driver", &CarController::driver);
    t.field("peakTorque", &CarController::peakTorque);
    t.field("idleRpm", &CarController::idleRpm);
    t.field("peakRpm", &CarController::peakRpm);
    t.field("redlineRpm", &CarController::redlineRpm);
    t.field("idleTorqueShare", &CarController::idleTorqueShare);
    t.field("redlineTorqueShare", &CarController::redlineTorqueShare);
    t.field("gearRatios", &CarController::gearRatios);
    t.field("reverseRatio", &CarController::reverseRatio);
    t.field("finalDrive", &CarController::finalDrive);
    t.field("shiftUpRpm", &CarController::shiftUpRpm);
    t.field("shiftDownRpm", &CarController::shiftDownRpm);
    t.field("topSpeed", &CarController::topSpeed);
    t.field("reverseTopSpeed", &CarController::reverseTopSpeed);
    t.field("frontDrive", &CarController::frontDrive);
    t.field("maxSteerAngle", &CarController::maxSteerAngle);
    t.field("steerAngleAtSpeed", &CarController::steerAngleAtSpeed);
    t.field("steerFadeSpeed", &CarController::steerFadeSpeed);
    t.field("steerSpeed", &CarController::steerSpeed);
    t.field("steerRampTime", &CarController::steerRampTime);
    t.field("steerReturnTime", &CarController::steerReturnTime);
    t.field("brakeTorque", &CarController::brakeTorque);
    t.field("handbrakeTorque", &CarController::handbrakeTorque);
    t.field("handbrakeRearGrip", &CarController::handbrakeRearGrip);
    t.field("frontGrip", &CarController::frontGrip);
    t.field("rearGrip", &CarController::rearGrip);
    t.field("forwardGrip", &CarController::forwardGrip);
    t.field("antiRoll", &CarController::antiRoll);
    t.field("downforce", &CarController::downforce);
    t.field("airDrag", &CarController::airDrag);
    t.field("coastDeceleration", &CarController::coastDeceleration);
    t.field("centerOfMass", &CarController::centerOfMass);
    t.field("minCollisionForce", &CarController::minCollisionForce);
    t.field("wheelFL", &CarController::wheelFL);
    t.field("wheelFR", &CarController::wheelFR);
    t.field("wheelRL", &CarController::wheelRL);
    t.field("wheelRR", &CarController::wheelRR);
    t.method("RefreshSettings", &CarController::RefreshSettings);
    t.method("ToggleLightBar", &CarController::ToggleLightBar);
    t.method("Horn", &CarController::Horn);
    t.method("Reset", &CarController::Reset);
}

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kKmhPerMs = 3.6f;
// Below this the car counts as standing: the brake pedal then selects reverse.
constexpr float kStandingSpeed = 1.0f;
// The clutch is open this long while a gear changes.
constexpr float kShiftTime = 0.2f;
// Drivetrain losses between the crank and the wheels.
constexpr float kDrivetrainEfficiency = 0.85f;

// Moves by at most `step` and lands exactly on the target, so repeated calls cannot overshoot or
// jitter around it. `step` must not be negative.
float approach(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// How far the visible wheel hangs below the top of its travel.
float travelOf(const WheelCollider& w) {
    Vec3 position;
    Quat rotation;
    w.getWorldPose(position, rotation);
    // `center` is in the wheel's own frame, hence transformPoint. Projecting on the up axis leaves
    // the drop alone: 0 at the centre point, growing as the wheel hangs lower.
    return glm::dot(w.transform().transformPoint(w.center) - position, w.transform().up());
}
} // namespace

void CarController::awake() {
    body_ = getComponent<Rigidbody>();
    if (body_) {
        // The automatic centre is switched off so that the low one from the field counts.
        body_->automaticCenterOfMass = false;
        body_->centerOfMass = centerOfMass;
    }
    findWheels();
    lastPosition_ = transform().position();
}

void CarController::start() {
    // Taken again here, so a car moved to its place after awake() does not count that move as
    // distance driven.
    lastPosition_ = transform().position();
    RefreshSettings();
}

void CarController::findWheels() {
    auto wheelAt = [this](Ref<WheelCollider>& slot, const char* path) {
        // A wheel set in the field wins over the lookup by name. One that is not found stays
        // empty, so code using the four slots has to test them.
        if (slot) return;
        if (SceneObject* o = object().find(path)) slot = o->getComponent<WheelCollider>();
    };
    wheelAt(wheelFL, "Wheels/FL");
    wheelAt(wheelFR, "Wheels/FR");
    wheelAt(wheelRL, "Wheels/RL");
    wheelAt(wheelRR, "Wheels/RR");
}

std::vector<WheelCollider*> CarController::wheels() const {
    // Missing wheels are left out, so callers may use each pointer untested, but an index in the
    // list does not tell which corner it is.
    std::vector<WheelCollider*> out;
    for (const Ref<WheelCollider>* w : {&wheelFL, &wheelFR, &wheelRL, &wheelRR})
        if (*w) out.push_back(w->get());
    return out;
}

float CarController::speedKmh() const { return body_ ? glm::length(body_->velocity()) * kKmhPerMs : 0.0f; }

float CarController::forwardSpeed() const {
    // The projection keeps the sign and ignores sideways motion: a car sliding exactly sideways
    // reads 0 here while speedKmh() still shows its full speed.
    return body_ ? glm::dot(body_->velocity(), transform().forward()) : 0.0f;
}

float CarController::distance() const {
    return odometer_ ? odometerValue_ : glm::distance(transform().position(), target_);
}

void CarController::setTarget(const Vec3& target) {
    // The odometer's value is kept, so a later useOdometer() counts on from where it was.
    odometer_ = false;
    target_ = target;
}

void CarController::useOdometer() {
    odometer_ = true;
    lastPosition_ = transform().position();
}

// ---- Settings and actions ----

void CarController::RefreshSettings() {
    const bool soundOff = Prefs::getInt("VSound") == 1;
    // Sound coming back restarts just the looping sources that are enabled and not yet playing.
    // One-off sounds such as a crash stay quiet until their next event.
    for (AudioSource* s : object().getComponentsInChildren<AudioSource>(true)) {
        if (soundOff) s->stop();
        else if (s->loop && s->isActiveAndEnabled() && !s->isPlaying()) s->play();
    }
    AudioListener::setVolume(soundOff ? 0.0f : 1.0f);
    autoAccelerate_ = DriveOptions::autoAccelerate();
    if (Runtime* rt = Runtime::current()) {
        for (TiltSteering* tilt : rt->findObjectsOfType<TiltSteering>(true)) tilt->readOptions();
        for (ChaseCamera* camera : rt->findObjectsOfType<ChaseCamera>(true)) camera->readOptions();
        for (ControlLayout* layout : rt->findObjectsOfType<ControlLayout>(true)) layout->refresh();
    }

    // Tilt steering leaves only the pedals on screen: brake and reverse stay within reach.
    const int scheme = Prefs::getInt("controll");
    const bool tilt = DriveOptions::tiltSteering();
    // With any other scheme and no tilt steering, the on-screen groups are left as they are. With
    // tilt, every group found is hidden, because `!tilt` fails for each.
    if (scheme != 1 && scheme != 2 && !tilt) return;
    if (Runtime* rt = Runtime::current())
        for (OnScreenControls* group : rt->findObjectsOfType<OnScreenControls>(true))
            group->object().setActive(!tilt && group->scheme == scheme);
    if (scheme == 2 && !tilt) VehicleSettings::steeringWheel = true;
}

void CarController::setLights(bool on) { lightsOn_ = on; }

void CarController::ToggleLightBar() {
    // Switching the object on also runs onEnable() of a LightBar on it, which restarts the flash
    // cycle and, if sound is on, the siren.
    if (SceneObject* bar = object().find("LightBar")) bar->setActive(!bar->activeSelf());
}

void CarController::Horn() {
    if (CarAudio* audio = getComponent<CarAudio>()) audio->playHorn();
}

void CarController::Reset() {
    // The heading is read before the rotation is overwritten. Roll and pitch become 0, and both
    // velocities are cleared below so the car does not carry its tumble on.
    const float yaw = transform().eulerAngles().y;
    transform().setPosition(transform().position() + Vec3(0, 1, 0));
    transform().setEulerAngles({0, yaw, 0});
    if (body_) {
        body_->setVelocity(Vec3(0));
        body_->setAngularVelocity(Vec3(0));
    }
}

int CarController::activeAICount() {
    Runtime* rt = Runtime::current();
    if (!rt) return 0;
    int n = 0;
    // Counts drivers, not moving cars: one that has finished its route or waits for it still
    // counts while it is enabled.
    for (AIDriver* ai : rt->findObjectsOfType<AIDriver>())
        if (ai->isActiveAndEnabled() && ai->getComponent<CarController>()) ++n;
    return n;
}

// ---- Per frame ----

void CarController::update() {
    if (driver == CarDriver::Player) readPlayerKeys();
}

void CarController::lateUpdate() { placeWheelMeshes(); }

void CarController::readPlayerKeys() {
    // Presses are read per frame, not in fixedUpdate(), which may run several times or not at all
    // in a frame and so repeat or miss one.
    const InputState& in = Input::state();
    if (in.getKeyDown(Key::H) || in.getGamepadButtonDown(GamepadButton::Y)) Horn();
    if (in.getKeyDown(Key::L) || in.getGamepadButtonDown(GamepadButton::X)) ToggleLightBar();
    if (in.getKeyDown(Key::C) || in.getGamepadButtonDown(GamepadButton::RightShoulder)) switchCarCamera();
}

void CarController::placeWheelMeshes() {
    for (WheelCollider* w : wheels()) {
        // The first child is the visible wheel; a collider without one has nothing to place.
        if (w->object().childCount() == 0) continue;
        Vec3 position;
        Quat rotation;
        w->getWorldPose(position, rotation);
        Transform& mesh = w->object().child(0)->transform();
        mesh.setPosition(position);
        mesh.setRotation(rotation);
    }
    if (SceneObject* wheel = object().find("SteeringWheel")) {
        // The cabin wheel turns about its column, a few times the road wheels' angle.
        Vec3 e = wheel->transform().localEulerAngles();
        // At the default full lock of 34 degrees the cabin wheel stands at -272.
        e.z = -steer_ * 8;
        wheel->transform().setLocalEulerAngles(e);
    }
}

// ---- Per physics step ----

void CarController::fixedUpdate() {
    if (!body_ || body_->isKinematic) return;
    const float dt = Time::fixedDeltaTime();
    if (driver == CarDriver::None) {
        // Hands off: whatever else turns the wheels (a traffic script) has them to itself.
        updateOdometer();
        return;
    }
    // The command is copied afresh each step, so the auto-accelerate change below never reaches
    // aiCommand_. An AI command stays in force until setCommand() replaces it; AIDriver sends an
    // empty one when disabled, or the car would keep its last pedals.
    command_ = driver == CarDriver::Player ? DriveInput::reading() : aiCommand_;
    // Auto-accelerate drives on unless the brake (or reverse) is asked for.
    if (driver == CarDriver::Player && autoAccelerate_ && command_.brake <= 0.05f) command_.throttle = 1;
    steer(dt);
    drive(dt);
    if (wheelFL && wheelFR) applyAntiRoll(wheelFL.get(), wheelFR.get());
    if (wheelRL && wheelRR) applyAntiRoll(wheelRL.get(), wheelRR.get());

    const Vec3 v = body_->velocity();
    const float speed = glm::length(v);
    // Both forces grow with the square of the speed. At 50 m/s the defaults give 2 * 2500 = 5000 N
    // of downforce and 0.42 * 2500 = 1050 N of drag.
    body_->addForce(-transform().up() * downforce * speed * speed);
    body_->addForce(-v * airDrag * speed);
    coast(dt);
    updateOdometer();
}

// Off the throttle a rolling car slows by itself, but never past a standstill.
void CarController::coast(float dt) {
    const float v = forwardSpeed();
    // In reverse the brake pedal is the one that drives, so that is the pedal whose release lets
    // the car coast.
    const float pedal = gear_ < 0 ? command_.brake : command_.throttle;
    if (pedal > 0.05f || std::abs(v) < 0.05f || !isGrounded()) return;
    // The cap at |v| is what keeps the force from pushing the car backwards. With the default 0.6
    // and a step of 0.02 s the change is 0.012 m/s; divided by dt and times the mass it becomes
    // the force that yields it.
    const float change = std::min(coastDeceleration * dt, std::abs(v));
    body_->addForce(-transform().forward() * std::copysign(change / dt * body_->mass, v));
}

bool CarController::isGrounded() const {
    // One wheel on the ground is enough; a car without wheels is never grounded.
    for (WheelCollider* w : wheels())
        if (w->isGrounded()) return true;
    return false;
}

float CarController::easeSteering(float wanted, bool digital, float dt) const {
    // Outward means further from the centre on the same side; from dead centre any direction
    // counts, as the product is then 0.
    const bool outward = std::abs(wanted) > std::abs(steerInput_) && wanted * steerInput_ >= 0;
    // A step of dt / steerRampTime covers centre to full lock in that time: 0.02 / 0.4 = 0.05, so
    // 20 steps. The max() holds the step at 1 or less, so a ramp time of 0 means at once instead
    // of a division by zero.
    if (outward) return digital ? approach(steerInput_, wanted, dt / std::max(steerRampTime, dt)) : wanted;
    // Back toward the centre, and across it by way of the centre.
    const float towards = wanted * steerInput_ < 0 ? 0.0f : wanted;
    return approach(steerInput_, towards, dt / std::max(steerReturnTime, dt));
}

float CarController::steerLock() const {
    const float fadeSpeed = std::max(steerFadeSpeed, 1.0f);
    const float speed = speedKmh();
    // With the defaults, 60 km/h gives 34 - 25 * 0.5 = 21.5 degrees and 240 km/h gives 9 * 0.25 =
    // 2.25. Both formulas give steerAngleAtSpeed at the fade speed, so the lock does not jump
    // there.
    if (speed > fadeSpeed) return steerAngleAtSpeed * (fadeSpeed / speed) * (fadeSpeed / speed);
    return maxSteerAngle + (steerAngleAtSpeed - maxSteerAngle) * speed / fadeSpeed;
}

void CarController::steer(float dt) {
    const float lock = steerLock();
    // Two limits follow each other: the command is eased in its -1..1 range, then the wheels turn
    // toward the resulting angle at steerSpeed, 3.2 degrees per 0.02 s step by default. The second
    // one also smooths analog input, which easeSteering() lets out undamped.
    steerInput_ = easeSteering(std::clamp(command_.steer, -1.0f, 1.0f), command_.digitalSteer, dt);
    steer_ = approach(steer_, steerInput_ * lock, steerSpeed * dt);
    if (wheelFL) wheelFL->steerAngle = steer_;
    if (wheelFR) wheelFR->steerAngle = steer_;
}

float CarController::torqueAt(float rpm) const {
    // Two straight pieces: rising from idle to the peak, falling to the red line.
    if (rpm <= peakRpm) {
        // Halfway from idle to the peak, at 2550 rpm, the defaults give 320 * (0.55 + 0.45 * 0.5)
        // = 248 newton metres. The max() guards against a peak set equal to idle.
        const float t = std::clamp((rpm - idleRpm) / std::max(peakRpm - idleRpm, 1.0f), 0.0f, 1.0f);
        return peakTorque * (idleTorqueShare + (1 - idleTorqueShare) * t);
    }
    const float t = std::clamp((rpm - peakRpm) / std::max(redlineRpm - peakRpm, 1.0f), 0.0f, 1.0f);
    return rpm > redlineRpm ? 0.0f : peakTorque * (1 + (redlineTorqueShare - 1) * t);
}

void CarController::shift(float wheelRpm, float dt) {
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    // Reverse and neutral do not shift, and no new change starts while one is under way.
    if (gear_ < 1 || shiftTimer_ > 0) return;
    const int top = static_cast<int>(gearRatios.size());
    // Gears count from 1 and the list from 0. The same wheel speed is tried in another gear, which
    // is how the shift down looks ahead.
    const auto rpmIn = [&](int g) { return wheelRpm * gearRatios[g - 1] * finalDrive; };
    // The two thresholds must lie well apart or the gears would hunt. At 5800 rpm in first, second
    // turns at 5800 * 2.1 / 3.4 = 3582; the way back needs first to fall below 2400, so the box
    // stays in second.
    if (gear_ < top && rpmIn(gear_) > shiftUpRpm) {
        ++gear_;
        shiftTimer_ = kShiftTime;
    } else if (gear_ > 1 && rpmIn(gear_ - 1) < shiftDownRpm) {
        --gear_;
        shiftTimer_ = kShiftTime;
    }
}

void CarController::drive(float dt) {
    const float v = forwardSpeed();
    float throttle = std::clamp(command_.throttle, 0.0f, 1.0f);
    float brake = std::clamp(command_.brake, 0.0f, 1.0f);
    // The brake pedal held at a standstill selects reverse, the accelerator
    // selects drive again; in reverse the pedals swap.
    if (std::abs(v) < kStandingSpeed) {
        // Reverse needs the accelerator fully released, so with both pedals down the car stays in
        // its gear.
        if (brake > 0 && throttle == 0) gear_ = -1;
        else if (throttle > 0 && gear_ < 0) gear_ = 1;
    }
    // From here on `throttle` means drive and `brake` means slow down, whichever way the car goes;
    // command_ keeps the pedals as pressed.
    if (gear_ < 0) std::swap(throttle, brake);
    // An empty list becomes one direct gear, and the gear is held within the list, so the ratio
    // lookups below stay in range.
    if (gearRatios.empty()) gearRatios = {1};
    gear_ = std::min(gear_, static_cast<int>(gearRatios.size()));

    const std::vector<WheelCollider*> driven = frontDrive ? std::vector<WheelCollider*>{wheelFL.get(), wheelFR.get()}
                                                          : std::vector<WheelCollider*>{wheelRL.get(), wheelRR.get()};
    const float radius = driven[0] ? driven[0]->radius : 0.35f;
    // Taken from the car's speed, not the wheels' own spin, so spinning tyres do not cause a
    // shift. At 10 m/s on a 0.35 m wheel it is 273 rpm, or about 3340 at the engine in first gear.
    const float wheelRpm = std::abs(v) / radius * 60 / kTau;
    shift(wheelRpm, dt);
    const float ratio = (gear_ < 0 ? reverseRatio : gearRatios[std::max(gear_, 1) - 1]) * finalDrive;
    // The floor at idle lets the car pull away: at a standstill the engine still gives its idle
    // torque, 320 * 0.55 = 176 newton metres by default.
    rpm_ = std::clamp(wheelRpm * ratio, idleRpm, redlineRpm);
    if (shiftTimer_ > 0 || gear_ == 0) rpm_ = std::max(rpm_, idleRpm + (redlineRpm - idleRpm) * 0.3f * throttle);

    // The engine fades out over the last few km/h below the car's top speed.
    const float cap = gear_ < 0 ? reverseTopSpeed : topSpeed;
    // With a top speed of 180, full torque lasts up to 174 km/h, half is left at 177 and none at
    // 180.
    const float headroom = std::clamp((cap - std::abs(v) * kKmhPerMs) / 6.0f, 0.0f, 1.0f);
    const float engaged = shiftTimer_ > 0 ? 0.0f : 1.0f;
    const float wheelTorque = torqueAt(rpm_) * ratio * kDrivetrainEfficiency * throttle * headroom * engaged;
    const float perWheel = (gear_ < 0 ? -wheelTorque : wheelTorque) / 2;

    // Tested after the swap, so in reverse it is the accelerator that counts as braking.
    braking_ = brake > 0.05f;
    for (WheelCollider* w : wheels()) {
        const bool isDriven = std::find(driven.begin(), driven.end(), w) != driven.end();
        const bool rear = w == wheelRL.get() || w == wheelRR.get();
        w->motorTorque = isDriven ? perWheel : 0.0f;
        // A little more brake up front, where the load goes when braking.
        w->brakeTorque = brakeTorque * brake * (rear ? 0.8f : 1.2f);
        // Added to the pedal's share set just above, so both brakes work together on the rear
        // wheels.
        if (rear && command_.handbrake) w->brakeTorque += handbrakeTorque;
        w->forwardFriction = forwardGrip;
        w->sidewaysFriction = rear ? rearGrip * (command_.handbrake ? handbrakeRearGrip : 1.0f) : frontGrip;
    }

    float slide = 0;
    for (WheelCollider* w : wheels())
        if (auto hit = w->getGroundHit())
            slide = std::max({slide, std::abs(hit->sidewaysSlip) * 0.5f - 1.5f, std::abs(hit->forwardSlip) - 1.0f});
    // The worst wheel decides. Sideways slip counts from 3 and is full at 9, forward slip from 1
    // and full at 4.
    slip_ = std::clamp(slide / 3.0f, 0.0f, 1.0f);
}

void CarController::applyAntiRoll(WheelCollider* left, WheelCollider* right) {
    // Positive when the left side hangs lower. Each push needs its own wheel on the ground, so a
    // lifted wheel gets none.
    const float difference = travelOf(*left) - travelOf(*right);
    const float force = difference * antiRoll;
    // The more extended side is pulled down, the compressed one pushed up.
    if (left->isGrounded()) body_->addForceAtPosition(-left->transform().up() * force, left->transform().position());
    if (right->isGrounded()) body_->addForceAtPosition(right->transform().up() * force, right->transform().position());
}

void CarController::updateOdometer() {
    const Vec3 position = transform().position();
    const float moved = glm::distance(position, lastPosition_);
    // Kept up to date even with the odometer off, so switching it on does not add a leap.
    lastPosition_ = position;
    if (!odometer_) return;
    if (forwardSpeed() > 1.0f && !reversing()) odometerValue_ += moved;
    else odometerValue_ = std::max(0.0f, odometerValue_ - moved);
}

} // namespace pr
