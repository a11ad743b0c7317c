#pragma once
// Turns swipes (or the device's tilt) into target pitch and yaw for the
// player object, clamps them to the level's limits and eases the object
// towards them. A yaw range that crosses 0/360 is handled as one range
// above 360.
#include "shooting/TouchLogic.h"

class ReloadGunUI;

class SwipeRotation : public TouchLogic {
public:
    float SwipeRotateSpeed = 5;
    float AccelometerRotationSpeed = 10;
    float minX = 0, maxX = 0;
    float minY = 0, maxY = 0;
    pr::Ref<pr::SceneObject> targetPlayer;
    bool isFreeMoveY = false;
    float x = 0, y = 0;
    float xx = 0, yy = 0;
    pr::Ref<ReloadGunUI> _reloadGun;
    bool isMinisMax = false;
    float AccelerometerUpdateInterval = 0.01f;
    float LowPassKernelWidthInSeconds = 0.001f;
    pr::Vec3 lowPassValue{0};

    // Easing rate: the share of the remaining angle closed per second.
    static constexpr float kEaseRate = 10;

    void OnStart() override;
    void OnUpdate() override;
    void OnTouchedMovedAnywhere() override;
    void On_Accelerometer() override;
    void OnMouseLookMoved(pr::Vec2 delta) override;

protected:
    // The gun's twin holds the easing while a UI element is selected.
    virtual bool holdsWhileUiSelected() const { return false; }

private:
    bool reloadDragInProgress() const;
    void turnBy(pr::Vec2 screenDelta);
    void clampTargets();
};
