/*
 * Runs a person from enable to fall. Enabling collects the body parts, restores the standing pose,
 * lets the subclass choose the look through applyAnimationType and starts the variation loop.
 * EnableRagdoll stops the animator, frees the parts and hides the object after a delay; activating
 * it again leads back through onEnable, which undoes all of this.
 */
#include "targets/ShootablePerson.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "targets/RagdollParts.h"

PR_COMPONENT(ShootablePerson) {
    t.field("childGameObject", &ShootablePerson::childGameObject);
    t.field("allPartsRigibody", &ShootablePerson::allPartsRigibody);
    t.field("_animator", &ShootablePerson::_animator);
    t.field("NormalSkin", &ShootablePerson::NormalSkin);
    t.field("SkinRenderer", &ShootablePerson::SkinRenderer);
    t.field("killSound", &ShootablePerson::killSound);
    t.method("EnableRagdoll", &ShootablePerson::EnableRagdoll);
    t.method("DisableRagdoll", &ShootablePerson::DisableRagdoll);
}

// Each enable (level start, or a continue bringing the person back) dresses
// the person anew and starts a new variation loop.
void ShootablePerson::onEnable() {
    if (_animator) _animator->setEnabled(true);
    if (childGameObject) allPartsRigibody = RagdollParts::collect(*childGameObject);
    // Recorded once, on the first enable that finds parts, while the person still stands. Taking
    // it again after a fall would save the fallen pose.
    if (restPose_.parts.empty()) restPose_ = RagdollParts::restPoseOf(allPartsRigibody);
    DisableRagdoll();
    applyAnimationType();
    startRoutine(ChangeAnimations(1));
}

void ShootablePerson::DisableRagdoll() {
    // The parts become kinematic before they are moved, so physics no longer drives them out of
    // the restored pose.
    RagdollParts::setAnimated(allPartsRigibody);
    RagdollParts::restore(restPose_);
}

void ShootablePerson::EnableRagdoll() {
    if (_animator) _animator->setEnabled(false);
    RagdollParts::setRagdoll(allPartsRigibody);
    startRoutine(activeOrDeactiveGameObject(kHideDelay, &object(), false));
}

pr::Routine ShootablePerson::ChangeAnimations(float time) {
    co_await pr::WaitSeconds{time};
    if (_animator) _animator->setInteger("AnimationSubType", pr::Random::range(0, 6));
    // The loop goes on by starting a fresh routine, which waits one second whatever the first
    // delay was.
    startRoutine(ChangeAnimations(1));
}

pr::Routine ShootablePerson::activeOrDeactiveGameObject(float time, pr::Ref<pr::SceneObject> obj, bool value) {
    co_await pr::WaitSeconds{time};
    // The object may have been destroyed during the wait, so it is checked only now.
    if (obj) obj->setActive(value);
}

void ShootablePerson::wearRandomSkin(const std::vector<std::string>& skinSet) {
    if (skinSet.empty()) return;
    // The upper bound is exclusive, so three skins give an index from 0 to 2. One skin is picked
    // for all the renderers, which keeps shirt and sleeves alike.
    const std::string& skin = skinSet[pr::Random::range(0, static_cast<int>(skinSet.size()))];
    for (const pr::Ref<pr::MeshRenderer>& r : SkinRenderer)
        if (r) r->setMaterials({skin});
}

void ShootablePerson::setAnimationType(int value) {
    if (_animator) _animator->setInteger("AnimationType", value);
}

void ShootablePerson::show(const pr::Ref<pr::SceneObject>& prop, bool visible) {
    if (prop) prop->setActive(visible);
}
