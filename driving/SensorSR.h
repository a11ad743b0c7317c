#pragma once
// A trigger volume on a traffic car that tells its driver about an
// obstacle; the object's name says which of the driver's flags it drives.
#include "platform/core/Component.h"

class AICarScript;

class SensorSR : public pr::Component {
public:
    pr::Ref<AICarScript> aicarscript;

    // The driver flag for a sensor name, null for any other name.
    static bool AICarScript::*flagFor(const std::string& sensorName);
    // Whether an object entering or leaving counts as an obstacle.
    bool counts(const pr::Collider& other) const;

    void start() override;
    void onTriggerEnter(pr::Collider& other) override;
    void onTriggerExit(pr::Collider& other) override;

private:
    void setFlag(pr::Collider& other, bool on);
};
