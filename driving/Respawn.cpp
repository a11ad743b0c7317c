/*
 * Reacts to a car part entering the roof trigger by advancing the lower car's target node, putting
 * that car back on its path and raising the pause flag shared by all traffic. A delayed call to
 * spawnCar lowers the flag again.
 */
#include "driving/Respawn.h"

#include "driving/AICarScript.h"
#include "driving/ContactTag.h"
#include "driving/PathScripts.h"
#include "platform/physics/Collider.h"

PR_COMPONENT(Respawn) {
    // The delayed call in onTriggerEnter uses this name, so the two must stay the same.
    t.method("spawnCar", &Respawn::spawnCar);
}

void Respawn::start() { AICarObj = carOf(&object())->getComponent<AICarScript>(); }

void Respawn::onTriggerEnter(pr::Collider& other) {
    if (!object().compareTag("top") || !AICarObj) return;
    const std::string& tag = tagOf(other);
    if (tag != "AI" && tag != "Car Collider" && tag != "wheel" && tag != "playercollider") return;
    // The car's own wheels and body carry matching tags too, and must not set off its own roof.
    if (carOf(&other.object()) == carOf(&object())) return;
    AICarScript& car = *AICarObj;
    if (car.path.empty()) return;
    // Advances before the car is placed, and wraps at the end: with 10 nodes, target 9 becomes 0.
    car.currentPathObj = car.currentPathObj + 1 >= static_cast<int>(car.path.size()) ? 0 : car.currentPathObj + 1;
    car.putBackOnPath();
    PathScripts::isreadytospawn = true;
    invoke("spawnCar", PathScripts::kSpawnPause);
}

void Respawn::spawnCar() { PathScripts::isreadytospawn = false; }
