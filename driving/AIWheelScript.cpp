/*
 * Each frame the wheel is spun by its collider's rpm, steered, and then placed by rays cast down
 * the suspension.
 */
#include "driving/AIWheelScript.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WheelCollider.h"

#include <cmath>

PR_COMPONENT(AIWheelScript) {
    t.field("myWheelCollider", &AIWheelScript::myWheelCollider);
}

void AIWheelScript::update() {
    pr::WheelCollider* wheel = myWheelCollider.get();
    if (!wheel) return;
    const pr::Quat q = transform().rotation();
    // A NaN rotation would spread into every angle computed from it below.
    if (std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w)) return;

    // Turns per minute to degrees per frame: 100 rpm over 0.02 s is 12 degrees.
    transform().rotate(pr::Vec3(wheel->rpm() / 60 * 360 * pr::Time::deltaTime(), 0, 0));
    const pr::Vec3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, wheel->steerAngle - e.z, e.z});

    const pr::Transform& axle = wheel->transform();
    const pr::Vec3 up = axle.up();
    const pr::Vec3 from = axle.position();
    // The car's own colliders and sensors sit round the wheel; only the ground below counts.
    for (const pr::RaycastHit& hit : pr::Physics::raycastAll(from, -up, wheel->radius + wheel->suspensionDistance))
        if (hit.rigidbody != wheel->attachedRigidbody()) {
            // The wheel's centre sits one radius above the ground it touches.
            transform().setPosition(hit.point + up * wheel->radius);
            return;
        }
    // With no ground in reach, the wheel hangs at the suspension's full length.
    transform().setPosition(from - up * wheel->suspensionDistance);
}
