#pragma once
// A standing bottle of a bottle group: it takes a random colour when it
// starts and breaks, reporting itself once, when anything strikes it faster
// than its threshold.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace pr {
class MeshRenderer;
}
class ExplosionBottle;
class LevelManager;

class Bottle : public pr::Component {
public:
    pr::Ref<ExplosionBottle> _explosion;
    float explosionForce = 3;
    std::vector<std::string> colorMaterials;  // material paths
    pr::Ref<LevelManager> _levelManager;
    bool isExplod = false;
    pr::Ref<pr::MeshRenderer> messRenderer;
    std::string useMaterial;

    void start() override;
    void onCollisionEnter(const pr::Collision& collision) override;
};
