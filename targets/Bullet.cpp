/*
 * Puts the gun's impact effect at the first contact point when the scenery calls for one, and
 * books the bullet's removal whatever it struck.
 */
#include "targets/Bullet.h"

#include "platform/core/Runtime.h"
#include "platform/physics/Collision.h"
#include "shooting/Gun.h"

PR_COMPONENT(Bullet) { t.field("gun", &Bullet::gun); }

void Bullet::onCollisionEnter(const pr::Collision& collision) {
    // The contacts test protects front(), which is undefined on an empty list.
    if (collision.object && collision.object->compareTag("Static") && gun && !gun->bulletHitParicleObject.empty() &&
        !collision.contacts.empty())
        if (pr::SceneObject* effect = pr::instantiate(gun->bulletHitParicleObject))
            effect->transform().setPosition(collision.contacts.front().point);
    pr::destroy(&object(), kRemoveDelay);
}
