#pragma once
// The magazine icon of the HUD: dragged down below the reload line it
// springs back, plays the reload sound and asks for a reload. It shows an
// empty-magazine animation while the magazine is empty and an attention
// animation when the player fires with none left. R on a keyboard does the
// same as a completed drag.
#include "platform/core/Component.h"

namespace pr {
class Animator;
class AudioSource;
}
namespace pr::ui {
class RectTransform;
}
class ShootingMechanism;

class ReloadGunUI : public pr::Component {
public:
    float maxYDrag = 200;
    pr::Ref<pr::AudioSource> _audio;
    pr::Ref<ShootingMechanism> shootingMechanism;
    bool isDraging = false;
    pr::Vec3 startPostion{0};
    pr::Ref<pr::ui::RectTransform> rTransform;
    pr::Ref<pr::Animator> reloadingAnimator;
    bool isReloadingAnimationPlay = false;
    // The finger that began a drag on the icon is still down. A drag that
    // reloads at the line goes on until the finger lifts, and the rest of it
    // must not turn the aim.
    bool isFingerOnIcon = false;

    void BegainDrag();
    // Follows the pointer at `pointerY` screen pixels from the bottom.
    void drag(float pointerY);
    void endDrag();
    void ReloadFocus();
    void playReloadIconAnimation();

    void start() override;
    void update() override;
    void onBeginDrag(const pr::PointerEvent& event) override;
    void onDrag(const pr::PointerEvent& event) override;
    void onEndDrag(const pr::PointerEvent& event) override;

private:
    void play(const char* state);
    // The icon's vertical position in screen pixels.
    void setScreenY(float screenY);
};
