#pragma once
// Drives the CarController on its object along a route: the children of
// `route`, in order, are the way points. It steers for the next point,
// holds `cruiseSpeed` (never above its car's top speed) and slows to a
// zone's limit inside any BrakeZone below `brakeZones`. The car waits, braked, while the route object is
// inactive, so a mission starts a pursuit by activating the route and its
// zones. After the last way point it loops back to the first when `loop`
// is set, otherwise it stops there.
#include "platform/core/Component.h"

namespace pr {

class CarController;

class AIDriver : public Component {
public:
    Ref<SceneObject> route;
    Ref<SceneObject> brakeZones;
    float cruiseSpeed = 70;     // km/h
    float reachDistance = 6;    // metres: a way point nearer than this is passed
    float steerGain = 1.6f;     // steer per radian of heading error
    bool loop = true;

    int currentPoint() const { return current_; }
    bool finished() const { return finished_; }
    // The speed it aims for now, km/h (the zone limit inside a zone).
    float targetSpeed() const;

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

private:
    CarController* car_ = nullptr;
    int current_ = 0;
    bool finished_ = false;
    float target_ = 0;

    float zoneLimit(const Vec3& position) const;
};

// A box (its object's scale, centred on it, turned with it) where an AI
// driver keeps to `speedLimit`.
class BrakeZone : public Component {
public:
    float speedLimit = 30;  // km/h
    bool contains(const Vec3& worldPoint) const;
};

} // namespace pr
