#pragma once
// A traffic car's driver: follows the nodes of its road path, brakes for
// what is ahead, steers round obstacles its rays and trigger sensors see,
// reverses out when stuck and, stuck for long, is put back on its path.
#include "platform/core/Component.h"

#include <vector>

namespace pr {
class MeshRenderer;
class Rigidbody;
class WheelCollider;
}

class AICarScript : public pr::Component {
public:
    pr::Vec3 centerOfMass{0, 0.1f, 0};
    pr::Ref<pr::SceneObject> pathGroup;
    float maxSteer = 30;
    pr::Ref<pr::WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;
    float distFromPath = 6;
    float maxTorque = 400;
    float topSpeed = 40;
    float decellarationSpeed = 2500;
    float sensorLength = 8;
    float frontSensorStartPoint = 2.4f;
    float frontSensorSideDist = 0.8f;
    float frontSensorsAngle = 30;
    float sidewaySensorLength = 2;
    float avoidSpeed = 15;
    float waitToReverse = 2;
    float reverFor = 1.5f;
    float respawnWait = 5;

    std::vector<pr::Ref<pr::SceneObject>> path;
    int currentPathObj = 0;
    float currentSpeed = 0;
    bool inSector = false;
    bool isBreaking = false;
    int flag = 0;
    bool reversing = false;
    float reverCounter = 0;
    float deadlockcounter = 0;
    float respawnCounter = 0;
    pr::Ref<pr::Rigidbody> rigidbody;
    bool isBreakFront = false;
    bool isfrontSTRTsensor = false;
    bool isfrontstRTANsensor = false;
    bool isfrontSTLtsensor = false;
    bool isfrontstLFANsensor = false;
    bool isLestside = false;
    bool isrightside = false;
    bool isFrontMidSensor = false;
    pr::Ref<pr::MeshRenderer> AICarMeshRender;

    static constexpr int kSkippedLayer = 14;
    static constexpr float kStuckSpeed = 2;
    static constexpr float kSlowSpeed = 10;
    static constexpr float kLongStuck = 20;

    void setRearBrake(float torque);
    // Puts the car at the node before the one it drives to, facing along the path.
    void putBackOnPath();
    void spawnCar();

    void start() override;
    void update() override;

private:
    void fitWheelVisuals();
    void steerAlongPath();
    void drive();
    void sense(float dt);
    void handleStuck(float dt, float& avoid);
    void respawnWhenStuck(float dt);
    void setSteer(float degrees);
    float bodySpeed() const;
};
