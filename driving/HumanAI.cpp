/*
 * Moves an object round a closed loop of points taken from the hierarchy. start puts it on point
 * 1; update steps toward the current point or, once there, picks the next one and a new facing.
 */
#include "driving/HumanAI.h"

#include "platform/core/Time.h"

#include <algorithm>

PR_COMPONENT(HumanAI) {
    t.field("wayPointsObject", &HumanAI::wayPointsObject);
    t.field("speed", &HumanAI::speed);
}

void HumanAI::start() {
    allwayPOints.clear();
    if (wayPointsObject) wayPointsObject->forEachInHierarchy([&](pr::SceneObject& o) { allwayPOints.push_back(&o); });
    noOfPoint = static_cast<int>(allwayPOints.size());
    if (noOfPoint < 2) return;
    currentPoint = 1;
    transform().setPosition(allwayPOints[1]->transform().position());
    newRot = transform().rotation();
}

void HumanAI::update() {
    if (noOfPoint < 2 || !allwayPOints[currentPoint]) return;
    const float dt = pr::Time::deltaTime();
    // The cap at 1 keeps a long frame from turning past the goal.
    if (transform().rotation() != newRot) transform().setRotation(glm::slerp(transform().rotation(), newRot, std::min(1.0f, speed * 2 * dt)));
    const pr::Vec3 target = allwayPOints[currentPoint]->transform().position();
    if (glm::distance(transform().position(), target) > kArrived) {
        transform().setPosition(pr::moveTowards(transform().position(), target, speed * dt));
        return;
    }
    // Wraps to 1, not 0: with 4 entries the order is 1, 2, 3, 1.
    currentPoint = currentPoint + 1 < noOfPoint ? currentPoint + 1 : 1;
    const pr::Vec3 ahead = allwayPOints[currentPoint]->transform().position() - transform().position();
    // With a single way point the next one can be the same spot, and a zero vector has no
    // direction.
    if (glm::length(ahead) > 0) newRot = pr::lookRotation(glm::normalize(ahead));
}
