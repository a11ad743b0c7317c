#pragma once
// A stand-alone ragdoll for a walking character: P on a keyboard, or a
// push, lets it fall; a reset puts it back on its feet.
#include "platform/core/Component.h"
#include "platform/core/Ray.h"

#include <cstdint>
#include <vector>

namespace pr {
class Animator;
class CapsuleCollider;
class Rigidbody;
}

class Ragdoll_Script : public pr::Component {
public:
    pr::Ref<pr::CapsuleCollider> thisCollider;
    std::vector<pr::Ref<pr::Rigidbody>> allParts;
    pr::Ref<pr::Rigidbody> thisRB;
    pr::Ref<pr::Animator> thisAnime;
    pr::Ray mtsRay;
    int rayLayer = 0;
    pr::Vec3 initPos{0};
    pr::Vec3 initRot{0};

    static constexpr float kPushStrength = 300;

    void EnableRagdoll();
    void DisableRagdoll();
    void ApplyForce(pr::Rigidbody& r, pr::Vec3 dir);
    void ResetCharacter();

    void start() override;
    void update() override;

private:
    bool isOwnBody(const pr::Rigidbody& part) const;
};
