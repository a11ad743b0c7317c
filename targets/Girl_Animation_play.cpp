/*
 * Supplies the look that ShootablePerson asks for on each enable: a random skin, an animation type
 * and the matching prop.
 */
#include "targets/Girl_Animation_play.h"

PR_COMPONENT(Girl_Animation_play) {
    t.inherits<ShootablePerson>();
    t.field("animationType", &Girl_Animation_play::animationType);
    t.field("Glass", &Girl_Animation_play::Glass);
    t.field("Tray", &Girl_Animation_play::Tray);
}

void Girl_Animation_play::applyAnimationType() {
    wearRandomSkin(NormalSkin);
    using A = Animations;
    // Each case sets both props, because a person enabled again may still show the one from
    // before. The animator's number is the enum's position plus one.
    switch (animationType) {
    case A::Sitting: setAnimationType(1), show(Glass, true), show(Tray, false); break;
    case A::Standing: setAnimationType(2), show(Glass, false), show(Tray, false); break;
    case A::Walk: setAnimationType(3), show(Glass, false), show(Tray, false); break;
    case A::WalkWithGlass: setAnimationType(4), show(Glass, true), show(Tray, false); break;
    case A::WalkWithTray: setAnimationType(5), show(Glass, false), show(Tray, true); break;
    }
}
