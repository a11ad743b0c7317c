/*
 * Copies the gun template chosen by the stored index, places the copy where the player object
 * stands and keeps its Gun component. Without a gun manager or any templates, nothing is spawned
 * and gun stays as it was.
 */
#include "shooting/Player.h"

#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/Gun.h"
#include "shooting/GunManager.h"

PR_COMPONENT(Player) {
    t.field("_gunManager", &Player::_gunManager);
    t.field("gun", &Player::gun);
}

// An index without a gun (a store from another build) falls back to gun 0.
void Player::awake() {
    if (!_gunManager || _gunManager->AllGuns.empty()) return;
    const auto& guns = _gunManager->AllGuns;
    int index = pr::Prefs::getInt(PlayerPrefHelper::SELECTED_GUN_INDEX);
    if (index < 0 || index >= static_cast<int>(guns.size())) index = 0;
    pr::SceneObject* copy = pr::instantiate(guns[index], &object());
    if (!copy) return;
    // Once detached, the copy no longer inherits the player object's motion; Gun::update makes it
    // follow the aim with its own lag.
    copy->setParent(nullptr);
    copy->transform().setPosition(transform().position());
    copy->transform().setRotation(transform().rotation());
    gun = copy->getComponent<Gun>();
}
