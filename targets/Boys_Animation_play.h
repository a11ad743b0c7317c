#pragma once
// A man among the targets: a guest who sits, stands or walks (with a glass
// or a bottle), a waiter with a tray, or a juggler of two to four bottles.
#include "targets/ShootablePerson.h"

class Boys_Animation_play : public ShootablePerson {
public:
    enum class Animations {
        Sitting,
        Standing,
        Walk,
        WalkWithGlass,
        WalkWithBottle,
        WalkWithTray,
        TwoBottleJuggling,
        ThreeBottleJuggling,
        FourBottleJuggleing
    };

    std::vector<std::string> BarTenderSkin;  // material paths
    Animations animationType = Animations::Standing;
    pr::Ref<pr::SceneObject> Glass, Glass1, Tray, Bottle1, Bottle2, Bottle3, Bottle4, NormalBottle;

    void update() override;

protected:
    void applyAnimationType() override;
};

PR_ENUM(Boys_Animation_play::Animations, "Sitting", "Standing", "Walk", "WalkWithGlass", "WalkWithBottle",
        "WalkWithTray", "TwoBottleJuggling", "ThreeBottleJuggling", "FourBottleJuggleing");
