/*
 * Produces the outcomes of a shot without one: key presses call operations that change the
 * LevelManager on the same object, whose update and routines then end the level; without a
 * LevelManager the operations do nothing.
 */
#include "level/LevelDebugKeys.h"

#include "level/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/services/DeviceServices.h"

PR_COMPONENT(LevelDebugKeys) {
    t.method("BreakBottle", &LevelDebugKeys::BreakBottle);
    t.method("SpendBullet", &LevelDebugKeys::SpendBullet);
    t.method("HitPerson", &LevelDebugKeys::HitPerson);
}

LevelManager* LevelDebugKeys::manager() const { return getComponent<LevelManager>(); }

namespace {
// A person is built from parts; the tag may sit on any of them.
bool hasPeopleTag(pr::SceneObject& root) {
    bool found = false;
    root.forEachInHierarchy([&](pr::SceneObject& o) { found = found || o.compareTag("People"); }, true);
    return found;
}
} // namespace

void LevelDebugKeys::update() {
    if (!pr::DeviceServices::debugKeys()) return;
    if (pr::Input::getKeyDown(pr::Key::F5)) BreakBottle();
    if (pr::Input::getKeyDown(pr::Key::F6)) SpendBullet();
    if (pr::Input::getKeyDown(pr::Key::F7)) HitPerson();
}

// A target broken by a shot costs its bullet too.
void LevelDebugKeys::BreakBottle() {
    SpendBullet();
    if (LevelManager* lm = manager()) lm->bottleHit();
}

void LevelDebugKeys::SpendBullet() {
    // There is no floor at zero. LevelManager::update tests for zero or less, so a negative count
    // still ends the level.
    if (LevelManager* lm = manager()) lm->leftBullets -= 1;
}

void LevelDebugKeys::HitPerson() {
    LevelManager* lm = manager();
    if (!lm) return;
    SpendBullet();
    pr::SceneObject* person = nullptr;
    for (int i = 0; i < object().childCount() && !person; ++i) {
        pr::SceneObject* candidate = object().child(i);
        if (candidate->activeSelf() && hasPeopleTag(*candidate)) person = candidate;
    }
    // The person is remembered as it is hidden, so ContinueWithHumanKilled can show the same
    // object again. When none is found, the level still fails after the wait.
    if (person) {
        lm->peopleForRevive = person;
        person->setActive(false);
    }
    startRoutine(lm->HumanKilled(1));
}
