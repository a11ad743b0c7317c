/*
 * Stays hidden until the reload UI plays its reload animation, then shows the image and keeps the
 * hint's own animation going until the player acts. Acting stores the done flag and destroys the
 * object; start destroys it too when the flag is already set.
 */
#include "shooting/TutorialReload.h"

#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/ReloadGunUI.h"
#include "shooting/ShootingMechanism.h"

PR_COMPONENT(TutorialReload) {
    t.field("_reloadGun", &TutorialReload::_reloadGun);
    t.field("_animator", &TutorialReload::_animator);
    t.field("tutorialImage", &TutorialReload::tutorialImage);
    t.field("isTutorialStart", &TutorialReload::isTutorialStart);
}

void TutorialReload::start() {
    if (PlayerPrefHelper::isTutorialDone()) pr::destroy(&object());
    if (tutorialImage) tutorialImage->setEnabled(false);
}

void TutorialReload::update() {
    if (!_reloadGun) return;
    if (_reloadGun->isReloadingAnimationPlay) {
        if (tutorialImage) tutorialImage->setEnabled(true);
        isTutorialStart = true;
        // This runs on each frame of the reload animation, so the state check keeps the hint from
        // starting over.
        if (_animator && !_animator->isInState("ReloadTutorial")) _animator->play("ReloadTutorial");
    }
    // R reloads at once, without a drag the hint could see: a reload under
    // way retires it too.
    const ShootingMechanism* gun = _reloadGun->shootingMechanism.get();
    // A reload made before the hint has been shown does not count.
    if (isTutorialStart && (_reloadGun->isDraging || (gun && gun->currentRelodingTime > 0))) {
        PlayerPrefHelper::setTutorialDone();
        pr::destroy(&object());
    }
}
