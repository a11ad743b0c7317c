#pragma once
// Follows a car from behind and above: the position glides after the car,
// the view looks ahead along its velocity, and a sphere cast back from the
// car keeps the camera in front of walls (where there is no room behind,
// it rises over the car rather than into a building). Enabling it switches
// on the Camera and the SoundListener on its object (or below it),
// disabling switches them off, so this and an OrbitCamera can take turns.
//
// `distance` and `height` suit a saloon; a longer or taller car (the bus,
// the truck) is followed that much farther back and higher. The driving
// options pick near, middle or far, and
// whether a crash (a sudden change of the car's velocity) shakes the view.
// Held, the look-back control (B, a gamepad's left shoulder, the on-screen
// button) shows what is behind the car at once; reversing turns the view
// round to look the way the car goes.
#include "platform/core/Component.h"

namespace pr {

class ChaseCamera : public Component {
public:
    Ref<SceneObject> target;
    float distance = 7.5f;      // metres behind
    float height = 2.8f;        // metres above
    float lookHeight = 1.0f;    // the point looked at, above the car
    float lookAhead = 0.35f;    // seconds of velocity the view leads by
    float followRate = 6;       // per second; higher follows tighter
    float wallMargin = 0.4f;    // radius of the cast and room kept from walls
    float nearFactor = 0.72f;   // distance and height of the near and far choices
    float farFactor = 1.4f;
    float shakeSpeed = 4;       // m/s of velocity lost in one frame that shakes the view
    float shakeStrength = 0.06f; // metres of shake per m/s beyond it

    // Re-reads the distance and shake choices.
    void readOptions();
    bool lookingBack() const { return lookingBack_; }

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    // Puts the camera at its resting place behind the target at once.
    void snap();

private:
    Vec3 smoothed_{0};
    Vec3 heading_{0, 0, 1};
    bool placed_ = false;
    float scale_ = 1;
    bool shakes_ = true;
    bool lookingBack_ = false;
    Vec3 lastVelocity_{0};
    float shake_ = 0;       // metres, dying away
    float shakeClock_ = 0;
    const SceneObject* fitted_ = nullptr;  // the target the size below is of
    float reach_ = 0, rise_ = 0;           // metres beyond a saloon's tail and roof
    void fitToTarget();
    Vec3 desiredPosition() const;
    Vec3 wantedHeading(const Vec3& velocity) const;
    Vec3 keepOutOfWalls(const Vec3& from, const Vec3& wanted) const;
    Vec3 shakeOffset(const Vec3& velocity, float dt);
};

// Circles a target at a fixed distance and height. The yaw is the carrier's
// own: whatever turns the carrier (a drag-driven controller) swings the
// camera around the target; this keeps it at range and looking at it.
class OrbitCamera : public Component {
public:
    Ref<SceneObject> target;
    float distance = 9;
    float height = 3.5f;
    float lookHeight = 1.0f;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    const SceneObject* fitted_ = nullptr;  // as the chase camera: a bigger car is circled wider
    Vec2 beyond_{0.0f};
};

// Flips between the scene's chase and orbit cameras (the C key).
void switchCarCamera();

} // namespace pr
