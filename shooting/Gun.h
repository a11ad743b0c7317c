#pragma once
// One gun's data and presentation: capacity, reload time and accuracy per
// upgrade level (read from the progress store on every question), recoil,
// prices, skins, effects, sounds and animations. The model follows the aim
// of the object tagged "Player" with a short lag.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace pr {
class Animator;
}

class Gun : public pr::Component {
public:
    std::string GunName;
    float RecoilTime = 0.4f;
    float RecoilMovement = 1;
    int GunMoney = 0;
    bool isGunAiming = true;
    pr::Ref<pr::SceneObject> gunPrefab;
    std::vector<std::string> skinNames;
    std::vector<std::string> skins;       // material paths
    std::vector<std::string> skinsImage;  // sprite names
    std::vector<int> SkinMoney;
    std::vector<int> Capacity;
    std::vector<float> ReloadTime;
    std::vector<int> Accuracy;
    std::vector<int> UpgradesMoney;
    pr::Ref<pr::SceneObject> GunMazeParticle;  // the muzzle flash effect, with its child effects
    std::string bulletHitParicleObject;  // template path
    std::string bulletPrefab;            // template path
    pr::Ref<pr::SceneObject> bulletSpawn;
    pr::Ref<pr::SceneObject> bulletShell;  // inactive object copied at each shot
    std::string crossHair;                 // sprite name
    float CameraFollowLerpValue = 10;
    std::string shootAudioClip;
    std::string relodeAudioClip;
    std::string shellAudioClip;
    pr::Ref<pr::Animator> animatorController;
    pr::Ref<pr::SceneObject> player;
    int currentUpgradeIndex = 0;

    // The gun index whose shoot animation is "Shoot5ThGun".
    static constexpr int kFifthGunIndex = 4;

    int GetCapacityOfGun();
    float GetRelodingTime();
    int GetAccuracy();

    // Gives the material to every mesh renderer of the model and its children.
    static void applyMaterial(pr::SceneObject& model, const std::string& material);

    void shootAnimationStart();
    void reLoadAnimation();
    pr::Routine reLoadAnimationStop(float time);

    void start() override;
    void update() override;

private:
    // The stored upgrade level clamped into the tables (0 when they are empty).
    int readUpgradeIndex(std::size_t tableSize);
    void applySkin();
};
