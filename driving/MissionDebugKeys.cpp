#include "driving/MissionDebugKeys.h"

#include "driving/CriminalCar.h"
#include "driving/FinishLine.h"
#include "driving/LevelManagerCrime.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"


PR_COMPONENT(MissionDebugKeys) {
    t.method("RamCriminal", &MissionDebugKeys::RamCriminal);
    t.method("Crash", &MissionDebugKeys::Crash);
    t.method("ReachFinish", &MissionDebugKeys::ReachFinish);
}

namespace {
constexpr float kRamSpeed = 10;
constexpr float kCrashSpeed = 200;  // a full bar's worth of damage
LevelManagerCrime* mission() { return LevelManagerCrime::StaticInstance.get(); }
} // namespace

void MissionDebugKeys::update() {
    if (pr::Input::getKeyDown(pr::Key::F5)) RamCriminal();
    if (pr::Input::getKeyDown(pr::Key::F6)) Crash();
    if (pr::Input::getKeyDown(pr::Key::F7)) ReachFinish();
}

void MissionDebugKeys::RamCriminal() {
    if (CriminalCar* car = pr::findObjectOfType<CriminalCar>()) car->rammed("Player", 1, kRamSpeed);
}

void MissionDebugKeys::Crash() {
    if (LevelManagerCrime* lm = mission()) lm->playerCollision(kCrashSpeed, "obstacle");
}

void MissionDebugKeys::ReachFinish() {
    LevelManagerCrime* lm = mission();
    if (!lm || !lm->playerCar || !lm->finishlineObj) return;
    if (auto* body = lm->playerCar->getComponentInChildren<pr::Collider>()) lm->finishlineObj->onTriggerEnter(*body);
}
