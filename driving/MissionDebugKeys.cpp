#include "driving/MissionDebugKeys.h"

#include "driving/CriminalCar.h"
#include "driving/FinishLine.h"
#include "driving/LevelManagerCrime.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

#include <limits>

PR_COMPONENT(MissionDebugKeys) {
    t.method("RamNearestCriminal", &MissionDebugKeys::RamNearestCriminal);
    t.method("Crash", &MissionDebugKeys::Crash);
    t.method("ReachFinish", &MissionDebugKeys::ReachFinish);
}

namespace {
constexpr float kRamSpeed = 10;
constexpr float kCrashSpeed = 200;  // a full bar's worth of damage
LevelManagerCrime* mission() { return LevelManagerCrime::StaticInstance.get(); }
} // namespace

void MissionDebugKeys::update() {
    if (pr::Input::getKeyDown(pr::Key::F5)) RamNearestCriminal();
    if (pr::Input::getKeyDown(pr::Key::F6)) Crash();
    if (pr::Input::getKeyDown(pr::Key::F7)) ReachFinish();
}

void MissionDebugKeys::RamNearestCriminal() {
    LevelManagerCrime* lm = mission();
    if (!lm || !lm->playerCar) return;
    const pr::Vec3 from = lm->playerCar->transform().position();
    CriminalCar* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (CriminalCar* car : pr::findObjectsOfType<CriminalCar>()) {
        const float d = glm::distance(from, car->transform().position());
        if (d < best) {
            best = d;
            nearest = car;
        }
    }
    if (nearest) nearest->rammed("Player", 1, kRamSpeed);
}

void MissionDebugKeys::Crash() {
    if (LevelManagerCrime* lm = mission()) lm->playerCollision(kCrashSpeed, "obstacle");
}

void MissionDebugKeys::ReachFinish() {
    LevelManagerCrime* lm = mission();
    if (!lm || !lm->playerCar || !lm->finishlineObj) return;
    if (auto* body = lm->playerCar->getComponentInChildren<pr::Collider>()) lm->finishlineObj->onTriggerEnter(*body);
}
