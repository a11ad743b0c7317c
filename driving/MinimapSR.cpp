/*
 * Each frame moves this object to the car's x and z plus 50 and keeps its own height: a car at x
 * 10, z 20 puts it at x 60, z 70.
 */
#include "driving/MinimapSR.h"

PR_COMPONENT(MinimapSR) {
    t.field("playerCar", &MinimapSR::playerCar);
    t.field("minimapUIObj", &MinimapSR::minimapUIObj);
}

void MinimapSR::update() {
    if (!playerCar) return;
    const pr::Vec3 car = playerCar->transform().position();
    transform().setPosition({car.x + kOffset, transform().position().y, car.z + kOffset});
    if (minimapUIObj) minimapUIObj->transform().setLocalEulerAngles({0, 0, playerCar->transform().eulerAngles().y});
}
