/*
 * Plays out mission events on demand by calling the same handlers the game itself uses, with
 * made-up input. Each operation looks up what it needs at the moment of the call and does nothing
 * if a piece is absent, so it can be called in any state. The key check guards only the keyboard
 * path; calls by name go straight to the operations.
 */
#include "driving/MissionDebugKeys.h"

#include "driving/CriminalCar.h"
#include "driving/FinishLine.h"
#include "driving/DrivingPrefs.h"
#include "driving/LevelManagerCrime.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/DeviceServices.h"
#include "platform/vehicle/AIDriver.h"

PR_COMPONENT(MissionDebugKeys) {
    t.method("RamCriminal", &MissionDebugKeys::RamCriminal);
    t.method("Crash", &MissionDebugKeys::Crash);
    t.method("ReachFinish", &MissionDebugKeys::ReachFinish);
    t.method("DriveToDestination", &MissionDebugKeys::DriveToDestination);
    t.field("playerRoutes", &MissionDebugKeys::playerRoutes);
    t.field("autopilotSpeed", &MissionDebugKeys::autopilotSpeed);
    t.field("chaseSpeed", &MissionDebugKeys::chaseSpeed);
}

namespace {
constexpr float kRamSpeed = 10;
constexpr float kCrashSpeed = 200;  // a full bar's worth of damage
LevelManagerCrime* mission() { return LevelManagerCrime::StaticInstance.get(); }
} // namespace

void MissionDebugKeys::update() {
    // Test keys only: a player's F6 must not wreck the car.
    if (!pr::DeviceServices::debugKeys()) return;
    if (pr::Input::getKeyDown(pr::Key::F5)) RamCriminal();
    if (pr::Input::getKeyDown(pr::Key::F6)) Crash();
    if (pr::Input::getKeyDown(pr::Key::F7)) ReachFinish();
    if (pr::Input::getKeyDown(pr::Key::F8)) DriveToDestination();
}

void MissionDebugKeys::RamCriminal() {
    // Reports the hit directly to the first car found, so the player's car need not be near it or
    // moving.
    if (CriminalCar* car = pr::findObjectOfType<CriminalCar>()) car->rammed("Player", 1, kRamSpeed);
}

void MissionDebugKeys::Crash() {
    if (LevelManagerCrime* lm = mission()) lm->playerCollision(kCrashSpeed, "obstacle");
}

void MissionDebugKeys::ReachFinish() {
    LevelManagerCrime* lm = mission();
    if (!lm || !lm->playerCar || !lm->finishlineObj) return;
    // Hands one of the car's own colliders to the finish's trigger handler, as if it had driven
    // in; the car itself stays where it is.
    if (auto* body = lm->playerCar->getComponentInChildren<pr::Collider>()) lm->finishlineObj->onTriggerEnter(*body);
}

void MissionDebugKeys::DriveToDestination() {
    LevelManagerCrime* lm = mission();
    const int id = pr::Prefs::getInt(DrivingPrefs::ArrivalLevelID);
    if (!lm || !lm->playerCar || lm->playmode != PlayMode::Arrivial) return;
    // A pursuit is driven after the criminals, along their route; a call to its destination.
    const bool chase = !lm->isEmergencyLevel;
    // Both lists are indexed by the stored level number, so their order must match the level
    // order.
    const auto& routes = chase ? lm->AllWayPoints : playerRoutes;
    // A number outside the list gives no route: with 3 routes, 3 or -1 ends the call before
    // anything is changed.
    pr::SceneObject* route = id >= 0 && id < static_cast<int>(routes.size()) ? routes[id].get() : nullptr;
    if (!route) return;
    route->setActive(true);
    auto* driver = lm->playerCar->getComponent<pr::AIDriver>();
    // An existing driver is reused, so a second call redirects it instead of adding another that
    // would compete for the car.
    if (!driver) driver = lm->playerCar->addComponent<pr::AIDriver>();
    driver->route = route;
    // Brake zones belong to the pursuit route only; an emergency call, or a level beyond the end
    // of that list, drives without them.
    driver->brakeZones = chase && id < static_cast<int>(lm->AllBrakeZones.size()) ? lm->AllBrakeZones[id] : nullptr;
    driver->loop = false;
    driver->cruiseSpeed = chase ? chaseSpeed : autopilotSpeed;
}
