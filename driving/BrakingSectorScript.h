#pragma once
// A trigger across a road: a traffic car that enters it fast with an
// obstacle ahead gets its rear wheels braked until it leaves.
#include "platform/core/Component.h"

class AICarScript;

class BrakingSectorScript : public pr::Component {
public:
    float maxBreakTorque = 1500;
    float minCarSpeed = 30;

    void entered(AICarScript& car);
    void left(AICarScript& car);

    void onTriggerEnter(pr::Collider& other) override;
    void onTriggerExit(pr::Collider& other) override;
};
