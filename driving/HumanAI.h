#pragma once
// A pedestrian walking round its way points (the children of
// `wayPointsObject`), turning smoothly toward each next one.
#include "platform/core/Component.h"

#include <vector>

class HumanAI : public pr::Component {
public:
    pr::Ref<pr::SceneObject> wayPointsObject;
    std::vector<pr::Ref<pr::SceneObject>> allwayPOints;  // the parent itself at index 0, never visited
    float speed = 10;
    int noOfPoint = 0;
    int currentPoint = 0;
    pr::Quat newRot{1, 0, 0, 0};

    static constexpr float kArrived = 0.1f;

    void start() override;
    void update() override;
};
