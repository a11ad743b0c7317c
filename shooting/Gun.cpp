/*
 * Answers what the gun can do at its stored upgrade level, plays its shoot and reload animations,
 * and moves the model after the player's aim. The capacity, reload and accuracy queries all go
 * through readUpgradeIndex, which rereads the store, so a new upgrade counts from the next query.
 * Finding the aim object and putting on the skin happen once, in start; without that object update
 * does nothing.
 */
#include "shooting/Gun.h"

#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "shell/PlayerPrefHelper.h"

#include <algorithm>

PR_COMPONENT(Gun) {
    t.field("GunName", &Gun::GunName);
    t.field("RecoilTime", &Gun::RecoilTime);
    t.field("RecoilMovement", &Gun::RecoilMovement);
    t.field("GunMoney", &Gun::GunMoney);
    t.field("isGunAiming", &Gun::isGunAiming);
    t.field("gunPrefab", &Gun::gunPrefab);
    t.field("skinNames", &Gun::skinNames);
    t.field("skins", &Gun::skins);
    t.field("skinsImage", &Gun::skinsImage);
    t.field("SkinMoney", &Gun::SkinMoney);
    t.field("Capacity", &Gun::Capacity);
    t.field("ReloadTime", &Gun::ReloadTime);
    t.field("Accuracy", &Gun::Accuracy);
    t.field("UpgradesMoney", &Gun::UpgradesMoney);
    t.field("GunMazeParticle", &Gun::GunMazeParticle);
    t.field("bulletHitParicleObject", &Gun::bulletHitParicleObject);
    t.field("bulletPrefab", &Gun::bulletPrefab);
    t.field("bulletSpawn", &Gun::bulletSpawn);
    t.field("bulletShell", &Gun::bulletShell);
    t.field("crossHair", &Gun::crossHair);
    t.field("CameraFollowLerpValue", &Gun::CameraFollowLerpValue);
    t.field("shootAudioClip", &Gun::shootAudioClip);
    t.field("relodeAudioClip", &Gun::relodeAudioClip);
    t.field("shellAudioClip", &Gun::shellAudioClip);
    t.field("animatorController", &Gun::animatorController);
    t.field("player", &Gun::player);
    t.field("currentUpgradeIndex", &Gun::currentUpgradeIndex);
    t.method("shootAnimationStart", &Gun::shootAnimationStart);
    t.method("reLoadAnimation", &Gun::reLoadAnimation);
}

// A stored level past the tables (a store written by another build) reads
// as the top level, and a negative one as level 0, so no query leaves them.
int Gun::readUpgradeIndex(std::size_t tableSize) {
    // The field keeps the raw stored level and only the returned index is clamped. With five
    // entries and 7 stored, the field holds 7 and the result is 4, so index tables with the
    // result, not the field.
    currentUpgradeIndex = PlayerPrefHelper::getGunUpgradeIndex(GunName);
    // An empty table has no valid index; -1 tells the caller to use its own default.
    if (tableSize == 0) return -1;
    return std::clamp(currentUpgradeIndex, 0, static_cast<int>(tableSize) - 1);
}

int Gun::GetCapacityOfGun() {
    const int i = readUpgradeIndex(Capacity.size());
    return i < 0 ? 0 : Capacity[i];
}

float Gun::GetRelodingTime() {
    const int i = readUpgradeIndex(ReloadTime.size());
    return i < 0 ? 0.0f : ReloadTime[i];
}

// A gun without an accuracy table counts as fully accurate, and table entries are held to 0..100.
int Gun::GetAccuracy() {
    const int i = readUpgradeIndex(Accuracy.size());
    return i < 0 ? 100 : std::clamp(Accuracy[i], 0, 100);
}

void Gun::shootAnimationStart() {
    if (!animatorController) return;
    // This looks at the selected gun in the store, not at which gun this object is.
    const bool fifth = pr::Prefs::getInt(PlayerPrefHelper::SELECTED_GUN_INDEX) == kFifthGunIndex;
    animatorController->play(fifth ? "Shoot5ThGun" : "Shoot", 0);
}

void Gun::reLoadAnimation() {
    if (!animatorController) return;
    const float reloadTime = GetRelodingTime();
    // At this speed a one-second clip lasts exactly the reload time: 2 seconds gives speed 0.5. A
    // time of 0 would divide by zero, so the speed is then left alone.
    if (reloadTime > 0) animatorController->speed = 1 / reloadTime;
    animatorController->play("Reload", 0);
    startRoutine(reLoadAnimationStop(reloadTime));
}

pr::Routine Gun::reLoadAnimationStop(float time) {
    co_await pr::WaitSeconds{time};
    // The speed applies to the whole animator, so without this reset later shots would play at
    // reload speed. The animator is checked again because it may have gone during the wait.
    if (animatorController) animatorController->speed = 1;
}

void Gun::start() {
    currentUpgradeIndex = PlayerPrefHelper::getGunUpgradeIndex(GunName);
    player = pr::findWithTag("Player");
    applySkin();
}

void Gun::applySkin() {
    const int skin = PlayerPrefHelper::getGunSkinIndex(pr::Prefs::getInt(PlayerPrefHelper::SELECTED_GUN_INDEX));
    // A skin index outside the list leaves the model with the materials it came with.
    if (!gunPrefab || skin < 0 || skin >= static_cast<int>(skins.size())) return;
    applyMaterial(*gunPrefab, skins[skin]);
}

void Gun::applyMaterial(pr::SceneObject& model, const std::string& material) {
    // Each renderer's whole material list is replaced by this single entry.
    for (pr::MeshRenderer* r : model.getComponentsInChildren<pr::MeshRenderer>(true)) r->setMaterials({material});
}

void Gun::update() {
    if (!player) return;
    pr::Transform& aim = player->transform();
    pr::Transform& self = transform();
    const pr::Quat target = aim.rotation();
    if (target != self.rotation()) {
        // With the default 10, a 0.02 s frame covers 0.2 of the remaining turn. A 0.2 s frame
        // would give 2, and the clamp makes it land on the target instead of overshooting.
        const float t = pr::clamp01(pr::Time::deltaTime() * CameraFollowLerpValue);
        // A quaternion and its negative are the same rotation, so a negative dot product flips the
        // target to make the blend take the short way round. Blending linearly shortens the
        // quaternion, hence the normalize.
        self.setRotation(glm::normalize(glm::lerp(self.rotation(), glm::dot(self.rotation(), target) < 0 ? -target : target, t)));
    }
    // Only the rotation lags; the position is copied outright.
    if (aim.position() != self.position()) self.setPosition(aim.position());
}
