#pragma once
// The tag a contact counts by: the touched collider's own, or, for an
// untagged part of a body (a car's "Body"), the tag of the body's object.
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <string>

inline const std::string& contactTag(const pr::Collision& c) {
    if (c.object && (c.object->tag != "Untagged" || !c.rigidbody)) return c.object->tag;
    return c.rigidbody->object().tag;
}
