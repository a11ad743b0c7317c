#pragma once
// Throws its body once, along the object's forward direction, as soon as the
// level's clock runs (the briefing's OK): a bottle tossed during the
// briefing would land and break unseen. Without level rules it throws at once.
#include "platform/core/Component.h"

namespace pr {
class Rigidbody;
}
class LevelManager;

class BottleThrough : public pr::Component {
public:
    pr::Ref<pr::Rigidbody> rigiBody;
    float force = 5;

    void start() override;
    void update() override;

private:
    pr::Ref<LevelManager> levelManager_;
    bool thrown_ = false;
};
