#pragma once
// The rigid bodies of a character's body and the two ways they are run:
// animated (kinematic; every part after the root a trigger, so a shot still
// finds it but nothing collides with it) or as a limp ragdoll.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace pr {
class Rigidbody;
class SceneObject;
}

namespace RagdollParts {
// Every rigid body in `body` and its children, in hierarchy order.
std::vector<pr::Ref<pr::Rigidbody>> collect(pr::SceneObject& body);
void setAnimated(const std::vector<pr::Ref<pr::Rigidbody>>& parts);
void setRagdoll(const std::vector<pr::Ref<pr::Rigidbody>>& parts);
// Every collider of the part's own object is a trigger or solid.
void setTrigger(pr::Rigidbody& part, bool trigger);

// Where each part sits while the person stands, so that a person brought back
// after falling stands up again instead of keeping the pose of the fall.
struct RestPose {
    struct Part {
        pr::Ref<pr::SceneObject> object;
        pr::Vec3 localPosition;
        pr::Quat localRotation;
    };
    std::vector<Part> parts;
};
RestPose restPoseOf(const std::vector<pr::Ref<pr::Rigidbody>>& parts);
void restore(const RestPose& pose);
}
