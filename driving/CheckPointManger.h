#pragma once
// The checkpoint chains of the Checkpoint and Parking modes: one group per
// level, whose children are the checkpoints in driving order. Only the
// current level's group is switched on.
#include "platform/core/Component.h"

#include <vector>

namespace pr {
class CarController;
}

class CheckPointManger : public pr::Component {
public:
    std::vector<pr::Ref<pr::SceneObject>> checkpoints;
    pr::Ref<pr::CarController> playrcar;
    pr::Ref<pr::SceneObject> checkPointBG;  // the HUD strip; child k + 5 marks checkpoint k
    bool isAllCheckPTchecked = false;

    static constexpr int kStripOffset = 5;

    // The current level's group, null outside Checkpoint and Parking.
    pr::SceneObject* currentGroup() const;

    void start() override;
};
