/*
 * Ties a collider's enabled life to its Bullet side: enabling joins the current world, disabling
 * leaves it, and the owned BulletCollider lasts as long as the component.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/detail/BulletBody.h"
#include "platform/physics/detail/BulletCollider.h"
#include "platform/physics/detail/PhysicsInternals.h"

namespace pr {

PR_COMPONENT(Collider) {
    t.field("center", &Collider::center);
    t.field("isTrigger", &Collider::isTrigger);
}

Collider::Collider() : bullet_(std::make_unique<BulletCollider>(*this)) {}
Collider::~Collider() = default;

// Walks from this object up to the root. A Rigidbody that is not in the world is passed over, and
// the search goes on above it.
Rigidbody* Collider::attachedRigidbody() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        if (Rigidbody* body = o->getComponent<Rigidbody>(); body && PhysicsInternals::of(*body).inWorld()) return body;
    return nullptr;
}

void Collider::onEnable() { bullet_->join(PhysicsInternals::currentWorld()); }
void Collider::onDisable() { bullet_->leave(); }

} // namespace pr
