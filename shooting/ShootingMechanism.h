#pragma once
// The player's gun controller on the object named "Player": the fire gate,
// shots resolved by a ray through the aiming camera's centre (or physical
// bullets), the dispatch of a hit by its tag, recoil, the magazine and its
// reloads, and the slow-motion ride of a long final shot.
#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

namespace pr {
class Camera;
}
class AudioManager;
class Gun;
class LevelManager;

class ShootingMechanism : public pr::Component {
public:
    pr::Ref<pr::Camera> PlayerCamera;
    pr::Ref<pr::Camera> slowMotionCamera;
    pr::Ref<LevelManager> manager;
    pr::Ref<AudioManager> audioManager;
    // A ride of about 0.66 s of game time, 2.6 s seen at a quarter speed.
    float slowMotionTime = 0.25f;
    float bulletMovementTime = 20;
    float minimumSlowMotionDistance = 15;
    int displacementBullet = 1;
    pr::Ref<pr::SceneObject> canvasUI;
    pr::Ref<pr::SceneObject> bulletSpownPoint;
    float bulletHitAccuracyConstant = 1.6f;
    bool isAutoReload = false;
    bool isRayCastShoot = true;
    pr::Ref<Gun> gun;
    pr::Ref<pr::SceneObject> bullet;
    pr::Vec3 target{0};
    pr::Ref<pr::SceneObject> targetBottle;
    pr::Vec3 distanceBulletToTarget{0};
    float distanceBulletToTargetInPer = 100;
    pr::Vec3 offsetBulletCamera{0};
    float smootFollow = 1000;
    float currentRecoilTime = 0;
    int currentMagazineSize = 0;
    float currentRelodingTime = 0;
    bool isBulletReload = true;
    bool isShoot = false;
    bool isSlowMotionCameraFollow = false;
    float bulletMoveSinWaveVale = 0;

    // The arrival distance of the ride's bullet, in world units.
    static constexpr float kArrivalDistance = 0.1f;
    // The crosshair over a person in the colour-blind-safe mode (a barred circle).
    static constexpr const char* kCrossHairOverPerson = "icon:f05e";

    void Shoot();
    void ReloadGun();
    void RayCastShoot();
    void BulletThroughShoot();

    pr::Routine reloadDone(float reloadTime);
    pr::Routine ReCoilCemraShake(float time, float RecoilMovement, int Accuracy);

    // ---- The slow-motion ride ----
    pr::Routine afterParticalPlay(float time, pr::RaycastHit hitRay);
    void SlowMotionShooting(pr::Vec3 target);
    void CameraFollow();
    pr::Routine bulletFollowStop(float time);

    // Exactly one counted target is left.
    bool isFinalShot() const;
    // The ray through the centre of the aiming camera.
    std::optional<pr::RaycastHit> aimRay() const;

    void start() override;
    void update() override;

private:
    void breakBottleByRay(const pr::RaycastHit& hit);
    void dispatchOtherHit(const pr::RaycastHit& hit, const pr::Vec3& rayDirection);
    void shootPerson(const pr::RaycastHit& hit, const pr::Vec3& rayDirection);
    void startRecoil();
    void spendMagazineRound();
    void updateCrossHairFocus();
    // Desktop firing: Space, or a left click that presses and lifts on the crosshair.
    bool fireKeyOrCrossHairClick();
    bool aimingFingerLifted();
    void cutRideShort();
    pr::Vec2 mousePressPosition{-1};
    int aimingFinger = -1;
    bool triggerPulled = false;
};
