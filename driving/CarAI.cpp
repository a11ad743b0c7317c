/*
 * Shuttles a car between two points along the world's x axis, turning it round whenever it comes
 * near either one.
 */
#include "driving/CarAI.h"

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

PR_COMPONENT(CarAI) {
    t.field("speed", &CarAI::speed);
    t.field("startPoint", &CarAI::startPoint);
    t.field("endPoint", &CarAI::endPoint);
}

void CarAI::start() {
    rigidbody = getComponent<pr::Rigidbody>();
    if (startPoint) {
        transform().setPosition(startPoint->transform().position());
        transform().setRotation(startPoint->transform().rotation());
    }
    // Height and z are fixed here and restored every frame, so only x changes. Both points must
    // lie within kTurnDistance of that line, or the car never turns there.
    startY = transform().position().y;
    startZ = transform().position().z;
}

void CarAI::update() {
    if (rigidbody) rigidbody->setVelocity(transform().forward() * speed * pr::Time::deltaTime());
    pr::Vec3 p = transform().position();
    p.y = startY;
    p.z = startZ;
    transform().setPosition(p);
    auto near = [&](const pr::Ref<pr::SceneObject>& point) {
        return point && glm::distance(p, point->transform().position()) <= kTurnDistance;
    };
    // Yaw 270 faces toward negative x and 90 toward positive x, so the end point belongs on the
    // lower x side.
    if (near(startPoint)) transform().setEulerAngles({0, 270, 0});
    if (near(endPoint)) transform().setEulerAngles({0, 90, 0});
}
