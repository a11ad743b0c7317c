/*
 * Turns the chosen role into an animation number, a random skin and the props to show, then varies
 * the idle poses each frame. Guests draw from NormalSkin, while the waiter and the jugglers draw
 * from BarTenderSkin.
 */
#include "targets/Boys_Animation_play.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"

PR_COMPONENT(Boys_Animation_play) {
    t.inherits<ShootablePerson>();
    t.field("BarTenderSkin", &Boys_Animation_play::BarTenderSkin);
    t.field("animationType", &Boys_Animation_play::animationType);
    t.field("Glass", &Boys_Animation_play::Glass);
    t.field("Glass1", &Boys_Animation_play::Glass1);
    t.field("Tray", &Boys_Animation_play::Tray);
    t.field("Bottle1", &Boys_Animation_play::Bottle1);
    t.field("Bottle2", &Boys_Animation_play::Bottle2);
    t.field("Bottle3", &Boys_Animation_play::Bottle3);
    t.field("Bottle4", &Boys_Animation_play::Bottle4);
    t.field("NormalBottle", &Boys_Animation_play::NormalBottle);
}

void Boys_Animation_play::applyAnimationType() {
    using A = Animations;
    // Each case is one comma expression, run left to right, so a single break ends it.
    switch (animationType) {
    case A::Sitting: setAnimationType(1), wearRandomSkin(NormalSkin), show(Glass1); break;
    case A::Standing: setAnimationType(2), wearRandomSkin(NormalSkin); break;
    case A::Walk: setAnimationType(3), wearRandomSkin(NormalSkin); break;
    case A::WalkWithGlass: setAnimationType(4), wearRandomSkin(NormalSkin), show(Glass); break;
    // The same animation number as WalkWithGlass; only the prop tells the two apart.
    case A::WalkWithBottle: setAnimationType(4), wearRandomSkin(NormalSkin), show(NormalBottle); break;
    case A::WalkWithTray: setAnimationType(5), wearRandomSkin(BarTenderSkin), show(Tray); break;
    // Two bottles means Bottle2 and Bottle3; Bottle1 joins in from three bottles up.
    case A::TwoBottleJuggling: setAnimationType(6), wearRandomSkin(BarTenderSkin), show(Bottle2), show(Bottle3); break;
    case A::ThreeBottleJuggling:
        setAnimationType(7), wearRandomSkin(BarTenderSkin), show(Bottle1), show(Bottle2), show(Bottle3);
        break;
    case A::FourBottleJuggleing:
        setAnimationType(8), wearRandomSkin(BarTenderSkin), show(Bottle1), show(Bottle2), show(Bottle3), show(Bottle4);
        break;
    }
}

// Sitting and standing people fidget: a new variation every frame of those states.
void Boys_Animation_play::update() {
    if (!_animator || !_animator->isActiveAndEnabled()) return;
    // The upper bound is left out, as Bottle relies on when it indexes a list with the same call:
    // sitting draws 1 to 7 and standing 1 to 6.
    if (_animator->isInState("Sitting")) _animator->setInteger("AnimationSubType", pr::Random::range(1, 8));
    else if (_animator->isInState("Standing")) _animator->setInteger("AnimationSubType", pr::Random::range(1, 7));
}
