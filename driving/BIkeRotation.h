#pragma once
// A motorbike circling round the object named "Point".
#include "platform/core/Component.h"

class BIkeRotation : public pr::Component {
public:
    pr::Ref<pr::SceneObject> target;
    static constexpr float kDegreesPerSecond = -50;

    void start() override;
    void update() override;
};
