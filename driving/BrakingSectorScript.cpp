/*
 * Turns trigger contacts into the flags and rear brake torque that AICarScript's drive() and
 * sense() act on.
 */
#include "driving/BrakingSectorScript.h"

#include "driving/AICarScript.h"
#include "driving/ContactTag.h"
#include "platform/physics/Collider.h"

PR_COMPONENT(BrakingSectorScript) {
    t.field("maxBreakTorque", &BrakingSectorScript::maxBreakTorque);
    t.field("minCarSpeed", &BrakingSectorScript::minCarSpeed);
}

namespace {
AICarScript* driverOf(pr::Collider& other) {
    const std::string& tag = tagOf(other);
    if (tag != "AI" && tag != "Car Collider") return nullptr;
    return carOf(&other.object())->getComponent<AICarScript>();
}
} // namespace

// isBreaking is raised even for a slow car or one with a clear road, which makes drive() cut its
// motor from 20 upward. A reversing car is skipped, since these flags would stop its reverse
// torque.
void BrakingSectorScript::entered(AICarScript& car) {
    if (car.reversing) return;
    car.inSector = car.isBreakFront && car.currentSpeed >= minCarSpeed;
    car.setRearBrake(car.inSector ? maxBreakTorque : 0);
    car.isBreaking = true;
}

void BrakingSectorScript::left(AICarScript& car) {
    car.inSector = false;
    car.setRearBrake(0);
    car.isBreaking = false;
}

void BrakingSectorScript::onTriggerEnter(pr::Collider& other) {
    if (AICarScript* car = driverOf(other)) entered(*car);
}

void BrakingSectorScript::onTriggerExit(pr::Collider& other) {
    if (AICarScript* car = driverOf(other)) left(*car);
}
