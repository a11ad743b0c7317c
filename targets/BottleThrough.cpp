/*
 * Checks each frame whether the level's clock runs, then gives the body a single impulse and does
 * nothing more.
 */
#include "targets/BottleThrough.h"

#include "level/LevelManager.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"

PR_COMPONENT(BottleThrough) {
    t.field("rigiBody", &BottleThrough::rigiBody);
    t.field("force", &BottleThrough::force);
}

void BottleThrough::start() {
    if (pr::SceneObject* level = pr::find("LevelManager")) levelManager_ = level->getComponent<LevelManager>();
}

void BottleThrough::update() {
    if (thrown_ || (levelManager_ && !levelManager_->isTimeStart)) return;
    // Set even when there is no body, so one assigned later is not thrown.
    thrown_ = true;
    if (rigiBody) rigiBody->addForce(force * transform().forward(), pr::ForceMode::Impulse);
}
