/*
 * Reduces a collision to an impact speed and a contact tag for the current mission. The speed is
 * the length of the relative velocity, so (3, 0, 4) counts as 5 whatever the direction.
 */
#include "driving/PlayerCarDamage.h"

#include "driving/LevelManagerCrime.h"
#include "driving/ContactTag.h"

#include <glm/geometric.hpp>

PR_COMPONENT(PlayerCarDamage) {}

void PlayerCarDamage::onCollisionEnter(const pr::Collision& collision) {
    LevelManagerCrime* lm = LevelManagerCrime::StaticInstance.get();
    if (!lm || !collision.object || collision.contacts.empty()) return;
    lm->playerCollision(glm::length(collision.relativeVelocity), contactTag(collision));
}
