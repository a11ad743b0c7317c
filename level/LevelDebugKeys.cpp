#include "level/LevelDebugKeys.h"

#include "level/LevelManager.h"
#include "platform/input/Input.h"

PR_COMPONENT(LevelDebugKeys) {
    t.method("BreakBottle", &LevelDebugKeys::BreakBottle);
    t.method("SpendBullet", &LevelDebugKeys::SpendBullet);
    t.method("HitPerson", &LevelDebugKeys::HitPerson);
}

LevelManager* LevelDebugKeys::manager() const { return getComponent<LevelManager>(); }

void LevelDebugKeys::update() {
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
    if (LevelManager* lm = manager()) lm->leftBullets -= 1;
}

void LevelDebugKeys::HitPerson() {
    LevelManager* lm = manager();
    if (!lm) return;
    SpendBullet();
    pr::SceneObject* person = nullptr;
    object().forEachInHierarchy(
        [&](pr::SceneObject& o) {
            if (!person && o.compareTag("People")) person = &o;
        },
        false);
    if (person) {
        lm->peopleForRevive = person;
        person->setActive(false);
    }
    startRoutine(lm->HumanKilled(1));
}
