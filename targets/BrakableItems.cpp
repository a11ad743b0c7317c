/*
 * A hit by the player starts a chain of two delayed calls, hideItem and then returnItem: struck at
 * 0 s, the item hides at 5 s and is back at 15 s.
 */
#include "targets/BrakableItems.h"

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

PR_COMPONENT(BrakableItems) {
    t.field("iscolling", &BrakableItems::iscolling);
    t.field("carPosition", &BrakableItems::carPosition);
}

void BrakableItems::start() { carPosition = transform().position(); }

void BrakableItems::onCollisionEnter(const pr::Collision& collision) {
    // iscolling stays set until the item returns, so further hits cannot start a second chain.
    if (iscolling || !collision.object) return;
    // The tag is looked for on the topmost object, so a hit by any child part of the player
    // counts.
    pr::SceneObject* root = collision.rigidbody ? &collision.rigidbody->object() : collision.object;
    while (root->parent()) root = root->parent();
    if (!root->compareTag("Player")) return;
    iscolling = true;
    invoke([this] { hideItem(); }, kHideDelay);
}

// Delayed calls keep firing while the item is hidden, so it can come back.
void BrakableItems::hideItem() {
    invoke([this] { returnItem(); }, kReturnDelay);
    object().setActive(false);
}

void BrakableItems::returnItem() {
    transform().setPosition(carPosition);
    object().setActive(true);
    iscolling = false;
}
