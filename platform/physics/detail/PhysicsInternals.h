#pragma once
// The one door from the physics library's own code to the Bullet side of
// each component; the components keep it private.
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace pr {

struct PhysicsInternals {
    static BulletBody& of(const Rigidbody& body) { return *body.bullet_.get(); }
    static BulletCollider& of(const Collider& collider) { return *collider.bullet_.get(); }
    static BulletHinge& of(const HingeJoint& joint) { return *joint.bullet_.get(); }
    static BulletWheel& of(const WheelCollider& wheel) { return *wheel.bullet_.get(); }
    static BulletWorld& of(PhysicsWorld& world) { return *world.bullet_.get(); }
    // The Bullet side of the current runtime's world.
    static BulletWorld& currentWorld() { return of(PhysicsWorld::of(*Runtime::current())); }
};

} // namespace pr
