/*
 * Drains a rammed criminal's bar hit by hit and, once it is empty, busts the car in one of two
 * ways. While others still drive, the game slows down and the HideAICars routine later removes the
 * car and restores the speed; for the last one the level is completed and the next unlocked.
 */
#include "driving/AIHealth.h"

#include "driving/ContactTag.h"
#include "driving/CriminalCar.h"
#include "driving/DrivingPrefs.h"
#include "driving/FinishLine.h"
#include "driving/LevelManagerCrime.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/vehicle/AIDriver.h"
#include "shell/GameOptions.h"

#include <cmath>

PR_COMPONENT(AIHealth) {
    t.field("particleObj", &AIHealth::particleObj);
}


// The count is static and outlives the scene, so each mission has to clear it.
void AIHealth::start() { totalCrashes = 0; }

// The criminals still driving, this one included: the cars with an active AI
// driver that can be busted. A player's car handed to an AI driver is no criminal.
int AIHealth::criminalsDriving() {
    int n = 0;
    for (CriminalCar* car : pr::findObjectsOfType<CriminalCar>())
        if (auto* driver = car->getComponent<pr::AIDriver>(); driver && driver->isActiveAndEnabled()) ++n;
    return n;
}

void AIHealth::update() {
    // The check for a scale above 0 keeps a key press from resuming a paused game.
    if (inBust_ && pr::Time::timeScale() > 0 && pr::Input::anyKeyDown()) pr::Time::setTimeScale(1);
}

void AIHealth::setHealthBar(float value, pr::SceneObject* healthObj) {
    LevelManagerCrime* lm = LevelManagerCrime::StaticInstance.get();
    if (!healthObj || (lm && lm->playmode == PlayMode::FreeMode)) return;
    pr::Transform& bar = healthObj->transform();
    pr::Vec3 scale = bar.localScale();
    if (scale.x > 0) {
        // With value 4 the bar goes 1, 0.75, 0.5, 0.25, 0, and the fifth hit busts. A value of 0
        // gives an infinite step and is ignored.
        const float step = 1 / value;
        if (std::isinf(step)) return;
        scale.x -= step;
        bar.setLocalScale(scale);
        return;
    }
    scale.x = 0;
    bar.setLocalScale(scale);
    pr::SceneObject* car = carOf(healthObj);
    if (particleObj) {
        particleObj->transform().setPosition(car->transform().position());
        particleObj->setParent(car);
    }
    totalCrashes += 1;

    // The car just busted is still active and counts itself, so 2 means at least one other is
    // driving.
    if (criminalsDriving() >= 2) {
        if (particleObj) particleObj->setActive(true);
        pr::Time::setTimeScale(GameOptions::slowMotionScale(kBustTimeScale));
        inBust_ = true;
        startRoutine(HideAICars(healthObj, kBustShowTime));
        return;
    }
    if (lm) {
        lm->isLevelComplete = true;
        if (lm->finishlineObj) lm->finishlineObj->LevelCompletedMenu(car, particleObj.get());
        DrivingPrefs::unlockNext(lm->playmode);
    }
}

pr::Routine AIHealth::HideAICars(pr::Ref<pr::SceneObject> healthObj, float delayTime) {
    // The wait is in game time: 0.4 seconds at a scale of 0.07 last about 5.7 real ones.
    co_await pr::WaitSeconds{delayTime};
    if (pr::SceneObject* car = carOf(healthObj.get())) {
        if (auto* marker = car->getComponent<pr::MinimapMarker>()) marker->remove();
        car->setActive(false);
    }
    if (particleObj) particleObj->setActive(false);
    inBust_ = false;
    pr::Time::setTimeScale(1);
}
