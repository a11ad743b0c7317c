/*
 * Turns physics contacts into the two mission rules of a criminal car. Collisions pass through
 * rammed(), which filters them and forwards a hit to AIHealth, while the destination trigger opens
 * the failed menu through FinishLine.
 */
#include "driving/CriminalCar.h"

#include "driving/AIHealth.h"
#include "driving/FinishLine.h"
#include "driving/LevelManagerCrime.h"
#include "platform/physics/Collider.h"
#include "driving/ContactTag.h"

#include <glm/geometric.hpp>

PR_COMPONENT(CriminalCar) {
    t.field("hitCount", &CriminalCar::hitCount);
}

void CriminalCar::rammed(const std::string& otherTag, int contacts, float relativeSpeed) {
    if (otherTag != "Player" || contacts < 1 || relativeSpeed < kMinHitSpeed || coolingDown_) return;
    // The cooldown starts before the bar is looked up, so a hit without a bar uses it too. Of hits
    // at 0, 1 and 2.5 seconds, the first and third count.
    coolingDown_ = true;
    invoke([this] { coolingDown_ = false; }, kCoolDown);
    LevelManagerCrime* lm = LevelManagerCrime::StaticInstance.get();
    pr::SceneObject* bar = object().find("Canvas/Bar");
    if (bar && lm && lm->AIHealthObj) lm->AIHealthObj->setHealthBar(static_cast<float>(hitCount), bar);
}

void CriminalCar::onCollisionEnter(const pr::Collision& collision) {
    if (!collision.object) return;
    rammed(contactTag(collision), static_cast<int>(collision.contacts.size()), glm::length(collision.relativeVelocity));
}

void CriminalCar::onTriggerEnter(pr::Collider& other) {
    if (tagOf(other) != "Destination") return;
    LevelManagerCrime* lm = LevelManagerCrime::StaticInstance.get();
    if (lm && lm->finishlineObj) lm->finishlineObj->LevelFailedMenu();
}
