#pragma once
// A bottle group: swaps its standing bottle for a shattered copy whose
// pieces are blasted away, with the break effects and sound.
#include "platform/core/Component.h"

#include <string>

class ExplosionBottle : public pr::Component {
public:
    pr::Ref<pr::SceneObject> standerBottle;
    std::string crackedBottlePrefab;  // template path
    pr::Ref<pr::SceneObject> crackedBottleParent;
    pr::Ref<pr::SceneObject> explosionCenter;
    // Effects are named by their objects, whose particle systems (and those
    // of their children) play.
    pr::Ref<pr::SceneObject> particles;
    pr::Ref<pr::SceneObject> particles2;
    float power = 10;
    float radius = 5;
    float upForce = 1;

    // The pieces fly away from `playerPostion`.
    void Explosion(pr::Vec3 playerPostion);

    // Whether the bottle has been broken (its standing bottle is gone).
    bool broken() const { return broken_; }

private:
    bool broken_ = false;
    void blastPieces(const pr::Vec3& playerPostion);
};
