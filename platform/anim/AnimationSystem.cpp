/*
 * Creates the runtime's AnimationSystem on first request and, each frame, ticks the animators
 * before the tweens, passing both the given step and the clock's unscaled one.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"

namespace pr {

AnimationSystem& AnimationSystem::of(Runtime& runtime) {
    if (auto* s = runtime.system<AnimationSystem>()) return *s;
    return static_cast<AnimationSystem&>(runtime.addSystem(std::make_unique<AnimationSystem>(runtime)));
}

void AnimationSystem::animate(float dt) {
    const float unscaled = runtime_.clock().unscaledDeltaTime();
    animators_.forEach([&](Animator& a) { a.tick(dt, unscaled); });
    tweens_.forEach([&](Tween& t) { t.tick(dt, unscaled); });
}

} // namespace pr
