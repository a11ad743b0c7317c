#pragma once
// A shuttle car running to and fro along the world x axis between two points.
#include "platform/core/Component.h"

namespace pr {
class Rigidbody;
}

class CarAI : public pr::Component {
public:
    float speed = 100;
    pr::Ref<pr::SceneObject> startPoint, endPoint;
    pr::Ref<pr::Rigidbody> rigidbody;
    float startY = 0, startZ = 0;

    static constexpr float kTurnDistance = 1;

    void start() override;
    void update() override;
};
