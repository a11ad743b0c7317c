#include "shooting/BulletFollowScript.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "shooting/ShootingMechanism.h"

#include <algorithm>
#include <cmath>
#include <numbers>

PR_COMPONENT(BulletFollowScript) {
    t.field("bullet", &BulletFollowScript::bullet);
    t.field("_ShootingMechanism", &BulletFollowScript::_ShootingMechanism);
    t.field("smoothFollow", &BulletFollowScript::smoothFollow);
    t.field("offset", &BulletFollowScript::offset);
    t.field("count", &BulletFollowScript::count);
}

// The holder hangs under the rig, which is what follows the bullet.
pr::SceneObject* BulletFollowScript::rig() const { return object().parent() ? object().parent() : &object(); }

void BulletFollowScript::onEnable() {
    if (bullet) offset = rig()->transform().position() - bullet->transform().position();
}

void BulletFollowScript::update() {
    if (!bullet) return;
    const float dt = pr::Time::deltaTime();
    const pr::Vec3 bulletPosition = bullet->transform().position();
    pr::Transform& r = rig()->transform();
    r.setPosition(pr::lerp(r.position(), bulletPosition + offset, pr::clamp01(smoothFollow * dt)));
    count += dt * 2000;
    const float wave = _ShootingMechanism ? _ShootingMechanism->bulletMoveSinWaveVale : 0.0f;
    transform().rotateAround(bulletPosition, pr::Vec3(0, 1, 0),
                             dt * 500 * wave * std::sin(count * std::numbers::pi_v<float> / 180));
    transform().lookAt(bulletPosition);
    keepInTheOpen(bulletPosition);
}

// The camera rides close behind the bullet, which skims past table tops,
// shelves, walls and people: where something lies between the two (people's
// limbs are trigger volumes, so those count too), the camera comes in front
// of it, still looking at the bullet.
void BulletFollowScript::keepInTheOpen(const pr::Vec3& bulletPosition) {
    const pr::Vec3 toCamera = transform().position() - bulletPosition;
    const float distance = glm::length(toCamera);
    if (distance < kClearance * 2) return;
    const pr::Vec3 direction = toCamera / distance;
    const auto hit = pr::Physics::raycast(bulletPosition, direction, distance, pr::Physics::DefaultRaycastLayers,
                                          pr::QueryTriggerInteraction::Collide);
    if (!hit) return;
    transform().setPosition(bulletPosition + direction * std::max(hit->distance - kClearance, kClearance));
}
