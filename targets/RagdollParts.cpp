/*
 * Switches a set of rigid bodies between animated and limp, and saves and restores their local
 * pose. The functions keep no state: the caller holds the list from collect and passes it back,
 * and its order matters because index 0 is treated as the root. Null entries are skipped.
 */
#include "targets/RagdollParts.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace RagdollParts {

std::vector<pr::Ref<pr::Rigidbody>> collect(pr::SceneObject& body) {
    std::vector<pr::Ref<pr::Rigidbody>> parts;
    for (pr::Rigidbody* r : body.getComponentsInChildren<pr::Rigidbody>(true)) parts.emplace_back(r);
    return parts;
}

void setTrigger(pr::Rigidbody& part, bool trigger) {
    for (pr::Collider* c : part.object().getComponents<pr::Collider>()) c->isTrigger = trigger;
}

void setAnimated(const std::vector<pr::Ref<pr::Rigidbody>>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        parts[i]->isKinematic = true;
        // The root keeps its collider as it is, here and in setRagdoll; only the parts after it
        // change between trigger and solid.
        if (i > 0) setTrigger(*parts[i], true);
    }
}

void setRagdoll(const std::vector<pr::Ref<pr::Rigidbody>>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        parts[i]->isKinematic = false;
        if (i > 0) setTrigger(*parts[i], false);
    }
}

RestPose restPoseOf(const std::vector<pr::Ref<pr::Rigidbody>>& parts) {
    RestPose pose;
    for (const auto& part : parts)
        if (part) {
            // Local values keep the pose valid wherever the whole character has moved by the time
            // it is restored.
            const pr::Transform& t = part->object().transform();
            pose.parts.push_back({&part->object(), t.localPosition(), t.localRotation()});
        }
    return pose;
}

void restore(const RestPose& pose) {
    for (const RestPose::Part& p : pose.parts)
        if (p.object) {
            p.object->transform().setLocalPosition(p.localPosition);
            p.object->transform().setLocalRotation(p.localRotation);
        }
}

} // namespace RagdollParts
