/*
 * Each frame runs in a fixed order: steer for the current path node, set motor and rear brakes,
 * cast the sensor rays, then check whether the car must be respawned. The rays come last, so their
 * steering and rear brake values override those set earlier in the frame, and the flag count they
 * leave makes the next frame skip path steering. BrakingSectorScript changes inSector, isBreaking
 * and the rear brakes from outside, and drive() and sense() read those flags.
 * PathScripts::isreadytospawn is shared by the cars and lets one of them respawn at a time.
 */
#include "driving/AICarScript.h"

#include "driving/AIWheelScript.h"
#include "driving/PathScripts.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"

#include <cmath>
#include <optional>

PR_COMPONENT(AICarScript) {
    using A = AICarScript;
    t.field("centerOfMass", &A::centerOfMass);
    t.field("pathGroup", &A::pathGroup);
    t.field("maxSteer", &A::maxSteer);
    t.field("wheelFL", &A::wheelFL);
    t.field("wheelFR", &A::wheelFR);
    t.field("wheelRL", &A::wheelRL);
    t.field("wheelRR", &A::wheelRR);
    t.field("distFromPath", &A::distFromPath);
    t.field("maxTorque", &A::maxTorque);
    t.field("topSpeed", &A::topSpeed);
    t.field("decellarationSpeed", &A::decellarationSpeed);
    t.field("sensorLength", &A::sensorLength);
    t.field("frontSensorStartPoint", &A::frontSensorStartPoint);
    t.field("frontSensorSideDist", &A::frontSensorSideDist);
    t.field("frontSensorsAngle", &A::frontSensorsAngle);
    t.field("sidewaySensorLength", &A::sidewaySensorLength);
    t.field("avoidSpeed", &A::avoidSpeed);
    t.field("waitToReverse", &A::waitToReverse);
    t.field("reverFor", &A::reverFor);
    t.field("respawnWait", &A::respawnWait);
    t.field("currentPathObj", &A::currentPathObj);
    // Registered because respawnWhenStuck() invokes it by this name; the two strings must match,
    // or the shared respawn flag would stay raised.
    t.method("spawnCar", &A::spawnCar);
}

namespace {

// All layers but number 14, whose bit is cleared from the mask.
constexpr std::uint32_t kSensorMask = pr::Physics::AllLayers & ~(1u << AICarScript::kSkippedLayer);

// A ray that counts: it hit something that is not the road.
std::optional<pr::RaycastHit> obstacle(const pr::Vec3& from, const pr::Vec3& dir, float length, bool& roadHit) {
    // roadHit is rewritten on each call, so a caller can tell "hit the road" from "hit nothing"
    // although both return nullopt.
    auto hit = pr::Physics::raycast(from, dir, length, kSensorMask);
    roadHit = hit && hit->object && hit->object->compareTag("road");
    if (roadHit) return std::nullopt;
    return hit;
}

// Positive degrees turn toward the right: (0, 0, 1) turned by 30 becomes about (0.5, 0, 0.87).
pr::Vec3 turned(const pr::Vec3& dir, float degrees) { return glm::angleAxis(glm::radians(degrees), pr::Vec3(0, 1, 0)) * dir; }

pr::WheelCollider* wheelAt(pr::SceneObject& car, const char* path) {
    pr::SceneObject* o = car.find(path);
    return o ? o->getComponent<pr::WheelCollider>() : nullptr;
}

} // namespace

void AICarScript::start() {
    // The car is driven through its wheels here, not by a player's or chauffeur's controller.
    if (auto* controller = getComponent<pr::CarController>()) controller->setEnabled(false);
    rigidbody = getComponent<pr::Rigidbody>();
    if (rigidbody) {
        rigidbody->automaticCenterOfMass = false;
        rigidbody->centerOfMass = centerOfMass;
    }
    // Wheels already assigned are kept. The lookup must come before fitWheelVisuals(), which skips
    // wheels that are still null.
    if (!wheelFL) wheelFL = wheelAt(object(), "Wheels/FL");
    if (!wheelFR) wheelFR = wheelAt(object(), "Wheels/FR");
    if (!wheelRL) wheelRL = wheelAt(object(), "Wheels/RL");
    if (!wheelRR) wheelRR = wheelAt(object(), "Wheels/RR");
    fitWheelVisuals();
    path.clear();
    if (pathGroup)
        pathGroup->forEachInHierarchy([&](pr::SceneObject& o) {
            // The group itself is left out; the order of the hierarchy walk becomes the driving
            // order.
            if (&o != pathGroup.get()) path.push_back(&o);
        });
    if (pr::SceneObject* body = object().find("Body")) AICarMeshRender = body->getComponentInChildren<pr::MeshRenderer>(true);
}

// Each wheel's visible "Mesh" follows its collider; a car built without them gets them here.
void AICarScript::fitWheelVisuals() {
    for (const auto* wheel : {&wheelFL, &wheelFR, &wheelRL, &wheelRR}) {
        if (!*wheel) continue;
        pr::SceneObject* visual = (*wheel)->object().find("Mesh");
        // A visual that already has the script keeps it, so it is not spun twice per frame.
        if (!visual || visual->getComponent<AIWheelScript>()) continue;
        visual->addComponent<AIWheelScript>()->myWheelCollider = wheel->get();
    }
}

// Without a Rigidbody this reads 0, which the stuck checks take as standing still.
float AICarScript::bodySpeed() const { return rigidbody ? glm::length(rigidbody->velocity()) : 0; }

void AICarScript::setSteer(float degrees) {
    if (wheelFL) wheelFL->steerAngle = degrees;
    if (wheelFR) wheelFR->steerAngle = degrees;
}

// Called by drive(), sense() and BrakingSectorScript; the last call before the physics uses it
// wins.
void AICarScript::setRearBrake(float torque) {
    if (wheelRL) wheelRL->brakeTorque = torque;
    if (wheelRR) wheelRR->brakeTorque = torque;
}

void AICarScript::update() {
    const float dt = pr::Time::deltaTime();
    if (flag == 0) steerAlongPath();
    drive();
    sense(dt);
    respawnWhenStuck(dt);
}

void AICarScript::steerAlongPath() {
    if (path.empty()) return;
    // Wraps an index set beyond the path's end, so the lookup below stays in range.
    currentPathObj %= static_cast<int>(path.size());
    pr::SceneObject* node = path[currentPathObj].get();
    if (!node) return;
    pr::Vec3 target = node->transform().position();
    // Levelled to the car's own height, so a node placed above or below the road does not add to
    // the distance.
    target.y = transform().position().y;
    const pr::Vec3 p = transform().inverseTransformPoint(target);
    const float reach = glm::length(p);
    // p.x / reach is the sine of the angle to the node: 45 degrees to the right gives 0.71 * 30,
    // about 21 degrees of steering. The check avoids dividing by zero when the car stands exactly
    // on the node.
    if (reach > 0) setSteer(maxSteer * p.x / reach);
    if (reach <= distFromPath) currentPathObj = (currentPathObj + 1) % static_cast<int>(path.size());
}

void AICarScript::drive() {
    const float rpm = wheelRL ? wheelRL->rpm() : 0;
    const float radius = wheelRL ? wheelRL->radius : 0;
    // Wheel speed in km/h for a radius in metres, with 6 standing in for 2 * pi: radius 0.35 at
    // 300 rpm gives 37.8, rounded to 38. It is negative while the wheel turns backwards, so
    // topSpeed does not limit reversing.
    currentSpeed = std::nearbyint(radius * 6 * rpm * 60 / 1000);
    float motor = reversing ? -maxTorque : maxTorque;
    if (currentSpeed > topSpeed || inSector || isBreaking) {
        // A car told to brake still gets forward torque below 20, so it creeps on instead of
        // stopping inside a braking sector.
        motor = currentSpeed < 20 && isBreaking ? maxTorque : 0;
        if (isBreakFront) setRearBrake(decellarationSpeed);
    } else {
        setRearBrake(0);
    }
    if (wheelRL) wheelRL->motorTorque = motor;
    if (wheelRR) wheelRR->motorTorque = motor;
}

void AICarScript::sense(float dt) {
    flag = 0;
    float avoid = 0;
    const pr::Transform& t = transform();
    const pr::Vec3 forward = t.forward(), right = t.right();
    const pr::Vec3 front = t.position() + forward * frontSensorStartPoint + pr::Vec3(0, 0.1f, 0);
    bool road = false;

    // A flag is raised by its ray and, beside it, by the car's trigger sensors; a ray on the road lowers it.
    auto ray = [&](const pr::Vec3& from, const pr::Vec3& dir, float length, bool& sensorFlag, float weight) {
        // When the ray hits nothing at all, sensorFlag keeps its value.
        if (obstacle(from, dir, length, road)) {
            sensorFlag = true;
            flag += 1;
            avoid += weight;
        } else if (road) {
            sensorFlag = false;
        }
    };

    // The centre ray can keep isBreakFront raised but does not raise it. Inside a sector with no
    // obstacle in view, neither branch runs and the sector's braking holds.
    if (obstacle(front, forward, sensorLength, road) && isBreakFront) {
        flag += 1;
        if (!reversing) setRearBrake(decellarationSpeed);
    } else if (!inSector) {
        setRearBrake(0);
        isBreakFront = false;
    }
    const pr::Vec3 rightFront = front + right * frontSensorSideDist;
    const pr::Vec3 leftFront = front - right * frontSensorSideDist;
    // Hits on the right weigh negative and steer left, hits on the left the opposite. Both right
    // front rays give -1.5, so -22.5 degrees at avoidSpeed 15; all three rays of one side give 30.
    ray(rightFront, forward, sensorLength, isfrontSTRTsensor, -1);
    ray(rightFront, turned(forward, frontSensorsAngle), sensorLength, isfrontstRTANsensor, -0.5f);
    ray(leftFront, forward, sensorLength, isfrontSTLtsensor, 1);
    ray(leftFront, turned(forward, -frontSensorsAngle), sensorLength, isfrontstLFANsensor, 0.5f);
    ray(t.position(), right, sidewaySensorLength, isLestside, -0.5f);
    ray(t.position(), -right, sidewaySensorLength, isrightside, 0.5f);
    // Zero means no side ray hit or both sides cancelled out; the weights are multiples of 0.5, so
    // the sum is exact. The centre ray then picks a side, which takes effect only if flag is
    // non-zero.
    if (avoid == 0)
        if (auto hit = obstacle(front, forward, sensorLength, road)) avoid = hit->normal.x < 0 ? -1.0f : 1.0f;

    // Must run before the steering is applied, since it flips avoid while the car backs up.
    handleStuck(dt, avoid);
    if (flag != 0) setSteer(avoidSpeed * avoid);
}

// Below kStuckSpeed both counters grow; after waitToReverse the car reverses for at least
// reverFor, and longer while isBreakFront is up. reverCounter serves both phases, so it is zeroed
// at each switch.
void AICarScript::handleStuck(float dt, float& avoid) {
    const float speed = bodySpeed();
    if (!reversing) {
        if (speed < kStuckSpeed) {
            reverCounter += dt;
            deadlockcounter += dt;
            if (reverCounter >= waitToReverse) {
                reverCounter = 0;
                reversing = true;
            }
        } else {
            reverCounter = 0;
            // Crawling between 2 and 10 still counts as deadlock; only reaching kSlowSpeed clears
            // it. Repeated short reversals therefore add up toward kLongStuck.
            deadlockcounter = speed < kSlowSpeed ? deadlockcounter + dt : 0;
        }
    }
    if (!reversing) return;
    reverCounter += dt;
    if (reverCounter >= reverFor && !isBreakFront) {
        reverCounter = 0;
        reversing = false;
    }
    avoid = -avoid;
    // Either flag would make drive() replace the reverse torque with zero or forward torque.
    inSector = false;
    isBreaking = false;
}

void AICarScript::respawnWhenStuck(float dt) {
    if (bodySpeed() >= kStuckSpeed || PathScripts::isreadytospawn) return;
    // One counter at 20 seconds is enough; respawnWait then runs on top. respawnCounter pauses,
    // and is not reset, when the car moves again.
    if (reverCounter < kLongStuck && deadlockcounter < kLongStuck) return;
    respawnCounter += dt;
    if (respawnCounter < respawnWait) return;
    putBackOnPath();
    PathScripts::isreadytospawn = true;
    invoke("spawnCar", PathScripts::kSpawnPause);
}

void AICarScript::putBackOnPath() {
    if (!path.empty()) {
        const int n = static_cast<int>(path.size());
        // Adding n before the modulo keeps the index from going negative: at node 0 of 5 it gives
        // 4.
        pr::SceneObject* node = path[(currentPathObj + n - 1) % n].get();
        if (node) {
            transform().setPosition(node->transform().position());
            const pr::Vec3 own = transform().localEulerAngles();
            transform().setLocalEulerAngles({own.x, node->transform().localEulerAngles().y, 0});
        }
    }
    if (rigidbody) {
        // Otherwise the body would carry its old momentum away from the node.
        rigidbody->setVelocity(pr::Vec3(0));
        rigidbody->setAngularVelocity(pr::Vec3(0));
    }
    respawnCounter = 0;
    // Left at its old value, this would count the car as long stuck right after the move.
    deadlockcounter = 0;
    reverCounter = 0;
    reversing = false;
}

void AICarScript::spawnCar() { PathScripts::isreadytospawn = false; }
