#pragma once
// The Bullet side of a HingeJoint: the constraint between its bodies, made
// once both are in the world and dropped when either leaves.
#include "platform/physics/HingeJoint.h"
#include "platform/physics/detail/WorldMember.h"

#include <memory>

class btHingeConstraint;
class btTypedConstraint;

namespace pr {


class BulletHinge : public WorldMember<BulletHinge> {
public:
    explicit BulletHinge(HingeJoint& joint);
    ~BulletHinge();


    HingeJoint& joint() const { return self_; }
    btTypedConstraint* constraint() const;
    // Radians turned since the constraint was made; 0 without one.
    float angle() const;
    // Makes the constraint once both bodies are in the world; false until then.
    bool buildConstraint();
    void dropConstraint();
    bool involves(const Rigidbody& body) const;
    void breakApart();

private:
    HingeJoint& self_;
    std::unique_ptr<btHingeConstraint> hinge_;
    const Rigidbody* bodyA_ = nullptr;
    const Rigidbody* bodyB_ = nullptr;
    bool broken_ = false;
};

} // namespace pr
