/*
 * Breaks the group once: the standing bottle is destroyed, a shattered copy is created in its
 * material, the effects play and blastPieces throws the chunks. The copy has to exist before the
 * blast, which finds its pieces by searching the space around the centre. Both a shot and Bottle's
 * own collision can lead here, and broken_ lets only the first through.
 */
#include "targets/ExplosionBottle.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "shell/FeedbackSwitches.h"
#include "targets/Bottle.h"
#include "targets/EffectPlayer.h"

PR_COMPONENT(ExplosionBottle) {
    t.field("standerBottle", &ExplosionBottle::standerBottle);
    t.field("crackedBottlePrefab", &ExplosionBottle::crackedBottlePrefab);
    t.field("crackedBottleParent", &ExplosionBottle::crackedBottleParent);
    t.field("explosionCenter", &ExplosionBottle::explosionCenter);
    t.field("particles", &ExplosionBottle::particles);
    t.field("particles2", &ExplosionBottle::particles2);
    t.field("power", &ExplosionBottle::power);
    t.field("radius", &ExplosionBottle::radius);
    t.field("upForce", &ExplosionBottle::upForce);
}

void ExplosionBottle::Explosion(pr::Vec3 playerPostion) {
    if (broken_ || !standerBottle) return;
    broken_ = true;
    pr::SceneObject* standing = standerBottle.get();
    const Bottle* bottle = standing->getComponent<Bottle>();
    // Copied out before the standing bottle is destroyed, since the new pieces are painted with it
    // afterwards.
    const std::string material = bottle ? bottle->useMaterial : std::string();
    // Moved out first: if crackedBottleParent hung under the standing bottle, it would be
    // destroyed along with it.
    if (crackedBottleParent) crackedBottleParent->setParent(standing->parent() ? standing->parent() : &object());
    pr::destroy(standing);

    pr::SceneObject* copy = nullptr;
    if (!crackedBottlePrefab.empty()) copy = pr::instantiate(crackedBottlePrefab, crackedBottleParent ? crackedBottleParent.get() : &object());
    if (copy) {
        if (auto* sound = copy->getComponent<pr::AudioSource>(); sound && FeedbackSwitches::soundOn()) sound->play();
        // An empty name means no colour was chosen, and the pieces keep the materials of their
        // template.
        if (!material.empty())
            for (pr::MeshRenderer* r : copy->getComponentsInChildren<pr::MeshRenderer>(true)) r->setMaterials({material});
    }
    EffectPlayer::play(particles.get());
    blastPieces(playerPostion);
}

void ExplosionBottle::blastPieces(const pr::Vec3& playerPostion) {
    const pr::Vec3 centre = explosionCenter ? explosionCenter->transform().position() : transform().position();
    const pr::Vec3 away = transform().position() - playerPostion;
    // Normalizing a zero vector would divide by zero, so a blast from the group's own position
    // pushes straight up.
    const pr::Vec3 direction = glm::length(away) > 0 ? glm::normalize(away) : pr::Vec3(0, 1, 0);
    for (pr::Collider* c : pr::Physics::overlapSphere(centre, radius)) {
        // The sphere takes in whatever is near, so the tag keeps other bodies still. Chunks of
        // another bottle within the radius are thrown as well.
        if (!c->object().compareTag("BottleChunk")) continue;
        pr::Rigidbody* body = c->attachedRigidbody();
        if (!body) continue;
        // A kinematic body ignores forces, so it is released before the pushes below.
        body->isKinematic = false;
        body->useGravity = true;
        body->addExplosionForce(power, centre, radius, upForce, pr::ForceMode::Impulse);
        // Each push gets its own random strength from 0 to power, so the pieces spread instead of
        // flying as one.
        body->addForce(direction * pr::Random::range(0.0f, power), pr::ForceMode::Impulse);
    }
}
