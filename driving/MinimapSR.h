#pragma once
// Keeps the minimap's camera point over the car and turns the minimap
// widget with the car's heading.
#include "platform/core/Component.h"

class MinimapSR : public pr::Component {
public:
    pr::Ref<pr::SceneObject> playerCar;
    pr::Ref<pr::SceneObject> minimapUIObj;

    static constexpr float kOffset = 50;

    void update() override;
};
