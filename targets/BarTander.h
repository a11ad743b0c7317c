/*
 * Declares a character that is either driven by its animator or handed to physics as a ragdoll,
 * with the wanted and the current animation held apart so that a change can be noticed.
 */
#pragma once
// The bar's bartender: one chosen animation with its props; a new choice
// in `change` switches to it.
#include "platform/core/Component.h"
#include "targets/RagdollParts.h"

#include <vector>

namespace pr {
class Animator;
class Rigidbody;
}

class BarTander : public pr::Component {
public:
    // PR_ENUM below lists these names in the same order, so a new entry belongs at the same place
    // in both.
    enum class Animations {
        TwoBottleJuggling,
        ThreeBottleJuggling,
        FourBottleJuggling,
        CleaningTable,
        DrunkingSleep,
        SittingDrinkingBeer,
        SittingLeaningOnTable,
        WalkCycle,
        WalkCycleWithBottle,
        WalkCycleWithGlass,
        WalkCycleWithTray,
        StandinWithTray
    };

    pr::Ref<pr::Animator> _animator;
    // Refilled by start; both ragdoll methods work on this list.
    std::vector<pr::Ref<pr::Rigidbody>> allPartsRigibody;
    Animations animationType = Animations::TwoBottleJuggling;
    Animations change = Animations::TwoBottleJuggling;
    pr::Ref<pr::SceneObject> Bottle1, Bottle2, Bottle3, Bottle4, BottleWalk, Glass1, Glass2, Tray;

    void playAnimation();
    void EnableRagdoll();
    void DisableRagdoll();

    void start() override;
    void update() override;

private:
    // Where DisableRagdoll puts the parts back; empty until the first start.
    RagdollParts::RestPose restPose_;
};

PR_ENUM(BarTander::Animations, "TwoBottleJuggling", "ThreeBottleJuggling", "FourBottleJuggling", "CleaningTable",
        "DrunkingSleep", "SittingDrinkingBeer", "SittingLeaningOnTable", "WalkCycle", "WalkCycleWithBottle",
        "WalkCycleWithGlass", "WalkCycleWithTray", "StandinWithTray");
