#pragma once
// A traffic car's roof trigger (tagged "top"): a car landing on it puts the
// car underneath back on its path, one node behind its next target.
#include "platform/core/Component.h"

class AICarScript;

class Respawn : public pr::Component {
public:
    pr::Ref<AICarScript> AICarObj;

    void spawnCar();

    void start() override;
    void onTriggerEnter(pr::Collider& other) override;
};
