#pragma once
// Follows a car from behind and above: the position glides after the car,
// the view looks ahead along its velocity, and a sphere cast back from the
// car keeps the camera in front of walls. Enabling it switches on the
// Camera and the SoundListener on its object (or below it), disabling
// switches them off, so this and an OrbitCamera can take turns.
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

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    // Puts the camera at its resting place behind the target at once.
    void snap();

private:
    Vec3 smoothed_{0};
    Vec3 heading_{0, 0, 1};
    bool placed_ = false;
    Vec3 desiredPosition() const;
    Vec3 keepOutOfWalls(const Vec3& from, const Vec3& wanted) const;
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
};

// Flips between the scene's chase and orbit cameras (the C key).
void switchCarCamera();

} // namespace pr
