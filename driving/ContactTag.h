#pragma once
// Cars carry their tag ("Player", "AI") on the root that holds the rigid
// body, while their colliders sit on untagged parts ("Body/Lower").
//
// A trigger counts what enters it by the collider's own tag, or, for an
// untagged part of a body, by the tag of the body's object.
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <string>

inline const std::string& tagOf(const pr::Collider& c) {
    const pr::Rigidbody* body = c.attachedRigidbody();
    if (c.object().tag != "Untagged" || !body) return c.object().tag;
    return body->object().tag;
}

// The car a part belongs to: the nearest object up its chain whose rigid body
// moves it. Scenes group cars under plain parents (traffic zones, the
// criminals' list), so a car is not always the topmost object; without a
// body on the way up it is the topmost one.
inline pr::SceneObject* carOf(pr::SceneObject* o) {
    pr::SceneObject* top = o;
    for (; o; o = o->parent()) {
        if (o->getComponent<pr::Rigidbody>()) return o;
        top = o;
    }
    return top;
}

// A collision counts the other side by its body's tag, a static collider by its own.
inline const std::string& contactTag(const pr::Collision& c) {
    if (c.rigidbody) return c.rigidbody->object().tag;
    return c.object->tag;
}
