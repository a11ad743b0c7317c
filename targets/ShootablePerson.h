#pragma once
// What the people who may not be shot share: the body parts that become a
// ragdoll when shot (hidden a second later), a random skin, and a loop of
// random animation variations while the person is active.
#include "platform/core/Component.h"
#include "targets/RagdollParts.h"

#include <string>
#include <vector>

namespace pr {
class Animator;
class MeshRenderer;
class Rigidbody;
}

class ShootablePerson : public pr::Component {
public:
    pr::Ref<pr::SceneObject> childGameObject;
    std::vector<pr::Ref<pr::Rigidbody>> allPartsRigibody;
    pr::Ref<pr::Animator> _animator;
    std::vector<std::string> NormalSkin;  // material paths
    // The renderers that wear the skin (shirt and sleeves of a body built from parts).
    std::vector<pr::Ref<pr::MeshRenderer>> SkinRenderer;
    std::string killSound;

    static constexpr float kHideDelay = 1;

    void EnableRagdoll();
    void DisableRagdoll();
    pr::Routine ChangeAnimations(float time);
    pr::Routine activeOrDeactiveGameObject(float time, pr::Ref<pr::SceneObject> obj, bool value);

    void onEnable() override;

protected:
    // Sets the animation type, the skin and the props of this person.
    virtual void applyAnimationType() = 0;
    void wearRandomSkin(const std::vector<std::string>& skinSet);
    void setAnimationType(int value);
    static void show(const pr::Ref<pr::SceneObject>& prop, bool visible = true);

private:
    RagdollParts::RestPose restPose_;
};
