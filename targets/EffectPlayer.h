#pragma once
// Effects are named by their objects: playing one plays every particle
// system in the object and its children.
namespace pr {
class SceneObject;
}

namespace EffectPlayer {
void play(pr::SceneObject* effect);
}
