/*
 * Keeps a requested animation in `change` and the current one in animationType; update compares
 * the two and calls playAnimation when they differ. playAnimation maps the current choice to its
 * props and animator state in one table. start gathers the body parts and their rest pose before
 * it calls DisableRagdoll, which needs both.
 */
#include "targets/BarTander.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "targets/RagdollParts.h"

#include <vector>

PR_COMPONENT(BarTander) {
    t.field("_animator", &BarTander::_animator);
    t.field("allPartsRigibody", &BarTander::allPartsRigibody);
    t.field("animationType", &BarTander::animationType);
    t.field("change", &BarTander::change);
    t.field("Bottle1", &BarTander::Bottle1);
    t.field("Bottle2", &BarTander::Bottle2);
    t.field("Bottle3", &BarTander::Bottle3);
    t.field("Bottle4", &BarTander::Bottle4);
    t.field("BottleWalk", &BarTander::BottleWalk);
    t.field("Glass1", &BarTander::Glass1);
    t.field("Glass2", &BarTander::Glass2);
    t.field("Tray", &BarTander::Tray);
    t.method("playAnimation", &BarTander::playAnimation);
    t.method("EnableRagdoll", &BarTander::EnableRagdoll);
    t.method("DisableRagdoll", &BarTander::DisableRagdoll);
}

void BarTander::start() {
    allPartsRigibody = RagdollParts::collect(object());
    // The pose is taken only while none is stored, so a later start cannot replace the first pose
    // with that of a fallen body.
    if (restPose_.parts.empty()) restPose_ = RagdollParts::restPoseOf(allPartsRigibody);
    DisableRagdoll();
    playAnimation();
}

void BarTander::update() {
    // Callers switch by writing `change`: a value written straight to animationType is overwritten
    // here on the next update. If the two differ at start, animationType plays first and the first
    // update moves on to `change`.
    if (change == animationType) return;
    animationType = change;
    playAnimation();
}

// Props shown for an earlier animation stay shown.
void BarTander::playAnimation() {
    struct Choice {
        // Pointers to the member references, so an unset prop can still be listed and is skipped
        // when the props are shown.
        std::vector<pr::Ref<pr::SceneObject>*> props;
        const char* state;
    };
    auto choice = [&]() -> Choice {
        using A = Animations;
        switch (animationType) {
        case A::TwoBottleJuggling: return {{&Bottle1, &Bottle2}, "2_Bottle_Juggling"};
        case A::ThreeBottleJuggling: return {{&Bottle1, &Bottle2, &Bottle3}, "3_Bottle_Juggling"};
        case A::FourBottleJuggling: return {{&Bottle1, &Bottle2, &Bottle3, &Bottle4}, "4_Bottle_Juggling"};
        case A::CleaningTable: return {{}, "Cleaning_Table"};
        case A::DrunkingSleep: return {{}, "Drunken_Sleep"};
        case A::SittingDrinkingBeer: return {{&Glass2}, "Sitting_Drinking_Beer"};
        case A::SittingLeaningOnTable: return {{}, "Standing_Leaning_On_Table"};
        case A::WalkCycle: return {{}, "Walk_Cycle"};
        case A::WalkCycleWithBottle: return {{&BottleWalk}, "Walk_Cycle_With_Bottle"};
        case A::WalkCycleWithGlass: return {{&Glass1}, "Walk_Cycle_With_Glass"};
        case A::WalkCycleWithTray: return {{&Tray}, "walk_Cycle_With_Tray"};
        case A::StandinWithTray: return {{&Tray}, "StandinWithTray"};
        }
        // Reached only by a value outside the enumerators: no prop is shown and the null state
        // leaves the animator as it was.
        return {{}, nullptr};
    }();
    for (pr::Ref<pr::SceneObject>* prop : choice.props)
        if (*prop) (*prop)->setActive(true);
    if (_animator && choice.state) _animator->play(choice.state);
}

void BarTander::DisableRagdoll() {
    RagdollParts::setAnimated(allPartsRigibody);
    RagdollParts::restore(restPose_);
}

void BarTander::EnableRagdoll() {
    // The animator goes off first, as it would otherwise keep posing the parts that physics is
    // about to move.
    if (_animator) _animator->setEnabled(false);
    RagdollParts::setRagdoll(allPartsRigibody);
}
