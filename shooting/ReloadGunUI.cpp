/*
 * Lets the player reload by dragging the icon down or pressing R, and animates the icon while the
 * magazine is empty. A drag runs from BegainDrag through drag to endDrag, which puts the icon
 * back, plays the sound and calls ReloadGun. The isDraging flag ties these together: crossing the
 * reload line ends the drag early, and lifting the finger afterwards does not reload a second
 * time.
 */
#include "shooting/ReloadGunUI.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "shooting/ShootingMechanism.h"

PR_COMPONENT(ReloadGunUI) {
    t.field("maxYDrag", &ReloadGunUI::maxYDrag);
    t.field("_audio", &ReloadGunUI::_audio);
    t.field("shootingMechanism", &ReloadGunUI::shootingMechanism);
    t.field("isDraging", &ReloadGunUI::isDraging);
    t.field("startPostion", &ReloadGunUI::startPostion);
    t.field("rTransform", &ReloadGunUI::rTransform);
    t.field("reloadingAnimator", &ReloadGunUI::reloadingAnimator);
    t.field("isReloadingAnimationPlay", &ReloadGunUI::isReloadingAnimationPlay);
    t.method("BegainDrag", &ReloadGunUI::BegainDrag);
    t.method("endDrag", &ReloadGunUI::endDrag);
    t.method("ReloadFocus", &ReloadGunUI::ReloadFocus);
    t.method("playReloadIconAnimation", &ReloadGunUI::playReloadIconAnimation);
}

void ReloadGunUI::start() {
    rTransform = getComponent<pr::ui::RectTransform>();
    // The resting place is taken once, here, and endDrag returns the icon to it.
    if (rTransform) startPostion = pr::Vec3(rTransform->anchoredPosition, 0);
    // The sound source and the shot controller are looked up by object name. Either may be
    // missing, so each use checks first.
    if (pr::SceneObject* audio = pr::find("AudioManger")) _audio = audio->getComponent<pr::AudioSource>();
    if (pr::SceneObject* player = pr::find("Player")) shootingMechanism = player->getComponent<ShootingMechanism>();
    reloadingAnimator = object().getComponentInChildren<pr::Animator>(true);
}

void ReloadGunUI::update() {
    // R on a keyboard is a whole reload drag at once.
    if (pr::Input::getKeyDown(pr::Key::R)) {
        BegainDrag();
        endDrag();
    }
    if (!shootingMechanism) return;
    if (shootingMechanism->currentMagazineSize != 0) {
        isReloadingAnimationPlay = false;
        // Only the empty-magazine animation is stopped here; FocusOnReloading may play on while
        // rounds remain.
        if (reloadingAnimator && reloadingAnimator->isInState("ReloadIcon")) play("StartMenu");
    } else if (!isReloadingAnimationPlay) {
        // Set so the animation starts once when the magazine runs empty, not again every frame; a
        // loaded magazine clears it.
        isReloadingAnimationPlay = true;
        playReloadIconAnimation();
    }
}

void ReloadGunUI::play(const char* state) {
    if (reloadingAnimator) reloadingAnimator->play(state);
}

void ReloadGunUI::ReloadFocus() { play("FocusOnReloading"); }
void ReloadGunUI::playReloadIconAnimation() { play("ReloadIcon"); }

void ReloadGunUI::BegainDrag() {
    isDraging = true;
    play("StartMenu");
}

// The reload line itself counts as below it.
void ReloadGunUI::drag(float pointerY) {
    // The line lies at twice maxYDrag: with 100, a pointer at 201 still moves the icon, while 200
    // reloads.
    if (pointerY > 2 * maxYDrag) setScreenY(pointerY);
    else endDrag();
}

void ReloadGunUI::endDrag() {
    // Both crossing the line and lifting the finger lead here, and whichever comes first does the
    // reload.
    if (!isDraging) return;
    if (rTransform) rTransform->anchoredPosition = pr::Vec2(startPostion);
    if (_audio) _audio->play();
    if (shootingMechanism) shootingMechanism->ReloadGun();
    isDraging = false;
}

void ReloadGunUI::setScreenY(float screenY) {
    if (!rTransform) return;
    const pr::Rect r = rTransform->screenRect();
    // The screen height of the icon's pivot, the point that is brought to the pointer.
    const float pivotY = r.y + r.height * rTransform->pivot.y;
    const pr::ui::Canvas* canvas = object().getComponentInParent<pr::ui::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The pointer is in screen pixels but anchoredPosition is in canvas units, so the distance is
    // divided by the canvas scale. With the pivot at 140, the pointer at 200 and a scale of 2, the
    // icon moves up 30 units. A scale of 0 counts as 1 to avoid dividing by zero.
    rTransform->anchoredPosition.y += (screenY - pivotY) / (scale > 0 ? scale : 1.0f);
}

void ReloadGunUI::onBeginDrag(const pr::PointerEvent&) {
    isFingerOnIcon = true;
    BegainDrag();
}
// Only the height is passed on, so the icon never follows the finger sideways.
void ReloadGunUI::onDrag(const pr::PointerEvent& event) { drag(event.position.y); }
void ReloadGunUI::onEndDrag(const pr::PointerEvent&) {
    isFingerOnIcon = false;
    endDrag();
}
