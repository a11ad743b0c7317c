#pragma once
// A woman among the targets: she sits, stands, walks, or walks with a glass
// or a tray.
#include "targets/ShootablePerson.h"

class Girl_Animation_play : public ShootablePerson {
public:
    enum class Animations { Sitting, Standing, Walk, WalkWithGlass, WalkWithTray };

    Animations animationType = Animations::Standing;
    pr::Ref<pr::SceneObject> Glass, Tray;

protected:
    void applyAnimationType() override;
};

PR_ENUM(Girl_Animation_play::Animations, "Sitting", "Standing", "Walk", "WalkWithGlass", "WalkWithTray");
