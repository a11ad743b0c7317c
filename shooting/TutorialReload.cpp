#include "shooting/TutorialReload.h"

#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/ReloadGunUI.h"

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
        if (_animator && !_animator->isInState("ReloadTutorial")) _animator->play("ReloadTutorial");
    }
    if (isTutorialStart && _reloadGun->isDraging) {
        PlayerPrefHelper::setTutorialDone();
        pr::destroy(&object());
    }
}
