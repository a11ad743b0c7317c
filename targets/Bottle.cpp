/*
 * Picks one glass material at random, paints the matching parts with it and tints the second break
 * effect to suit. The choice stays in useMaterial, which ExplosionBottle reads to paint the
 * shattered copy. A hard enough collision then hands the break to ExplosionBottle and reports the
 * hit to the level.
 */
#include "targets/Bottle.h"

#include "level/LevelManager.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "targets/ExplosionBottle.h"

PR_COMPONENT(Bottle) {
    t.field("_explosion", &Bottle::_explosion);
    t.field("explosionForce", &Bottle::explosionForce);
    t.field("colorMaterials", &Bottle::colorMaterials);
    t.field("_levelManager", &Bottle::_levelManager);
    t.field("isExplod", &Bottle::isExplod);
    t.field("messRenderer", &Bottle::messRenderer);
    t.field("useMaterial", &Bottle::useMaterial);
}

// A bottle built of several parts takes the colour on every part that wears
// the same glass as its first renderer; the cap keeps its own.
void Bottle::start() {
    if (pr::SceneObject* level = pr::find("LevelManager")) _levelManager = level->getComponent<LevelManager>();
    messRenderer = object().getComponentInChildren<pr::MeshRenderer>(true);
    // Without a list the bottle keeps its own materials, the effect is not tinted and useMaterial
    // is left as it was.
    if (colorMaterials.empty()) return;
    useMaterial = colorMaterials[pr::Random::range(0, static_cast<int>(colorMaterials.size()))];
    // A copy, because the loop repaints messRenderer as well: compared with its live list, later
    // parts in the old glass would no longer match.
    const std::vector<std::string> glass = messRenderer ? messRenderer->materials : std::vector<std::string>{};
    for (pr::MeshRenderer* r : object().getComponentsInChildren<pr::MeshRenderer>(true))
        if (r->materials == glass) r->setMaterials({useMaterial});
    pr::ParticleSystem* tinted = _explosion && _explosion->particles2
                                     ? _explosion->particles2->getComponent<pr::ParticleSystem>()
                                     : nullptr;
    if (messRenderer && tinted) {
        // Read after the repaint, so the effect takes the colour of the chosen glass and fades
        // from it to transparent.
        const pr::Color c = messRenderer->getColor("_ReflectColor");
        tinted->startColor = c;
        tinted->endColor = pr::Color(c.r, c.g, c.b, 0);
    }
}

void Bottle::onCollisionEnter(const pr::Collision& collision) {
    // A strike at exactly explosionForce does not break the bottle.
    if (glm::length(collision.relativeVelocity) <= explosionForce || isExplod) return;
    isExplod = true;
    if (!_explosion || _explosion->broken()) return;  // already broken by a shot this frame
    // Explosion moves crackedBottleParent under the standing bottle's parent, so pieces kept there
    // go with that parent one second later.
    if (object().parent()) pr::destroy(object().parent(), 1);
    _explosion->Explosion(pr::Vec3(0, -1, 0));
    if (_levelManager) _levelManager->bottleHit();
}
