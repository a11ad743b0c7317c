/*
 * Starts the particle systems under an effect object one by one, and takes null as nothing to
 * play.
 */
#include "targets/EffectPlayer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace EffectPlayer {

void play(pr::SceneObject* effect) {
    if (!effect) return;
    for (pr::ParticleSystem* p : effect->getComponentsInChildren<pr::ParticleSystem>(true)) p->play(false);
}

} // namespace EffectPlayer
