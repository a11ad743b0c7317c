/*
 * Sets off a chain of effects from one call. Explosion first collects the colliders within the
 * radius, then spawns the effect, plays the sound, pushes the bodies it found and starts the
 * level's failure routine. The cylinder is hidden at once but destroyed only after 3 seconds, so
 * this component still exists while the 2-second failure delay runs.
 */
#include "targets/GasCylinder.h"

#include "level/LevelManager.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "shell/AudioManager.h"

#include <set>

PR_COMPONENT(GasCylinder) {
    t.field("ExplosionEfectRadius", &GasCylinder::ExplosionEfectRadius);
    t.field("power", &GasCylinder::power);
    t.field("upForce", &GasCylinder::upForce);
    t.field("ExplosionParticalPrefab", &GasCylinder::ExplosionParticalPrefab);
    t.field("_levelManager", &GasCylinder::_levelManager);
    t.field("explosionAudio", &GasCylinder::explosionAudio);
    t.field("_audioManaegr", &GasCylinder::_audioManaegr);
    t.method("Explosion", &GasCylinder::Explosion);
}

void GasCylinder::Explosion() {
    const pr::Vec3 centre = transform().position();
    const std::vector<pr::Collider*> near = pr::Physics::overlapSphere(centre, ExplosionEfectRadius);
    if (!ExplosionParticalPrefab.empty())
        if (pr::SceneObject* effect = pr::instantiate(ExplosionParticalPrefab)) effect->transform().setPosition(centre);
    if (_audioManaegr) _audioManaegr->playAudioOneShot(explosionAudio);
    // A body with several colliders in the blast is pushed once.
    std::set<pr::Rigidbody*> pushed;
    for (pr::Collider* c : near) {
        pr::Rigidbody* body = c->attachedRigidbody();
        // Colliders without a body have nothing to push. For a body already in the set, insert
        // reports false and the loop moves on.
        if (!body || !pushed.insert(body).second) continue;
        // A kinematic body ignores forces, so this must come before the impulse. The body stays
        // dynamic afterwards and falls under gravity.
        body->isKinematic = false;
        body->useGravity = true;
        body->addExplosionForce(power, centre, ExplosionEfectRadius, upForce, pr::ForceMode::Impulse);
    }
    if (_levelManager) startRoutine(_levelManager->HumanKilled(kFailDelay));
    for (pr::MeshRenderer* r : object().getComponentsInChildren<pr::MeshRenderer>(true)) r->setEnabled(false);
    pr::destroy(&object(), kRemoveDelay);
}
