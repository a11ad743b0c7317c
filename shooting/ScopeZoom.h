#pragma once
// Looking through the scope: while the HUD's zoom button, the right mouse
// button or a two-finger spread is held, the aiming camera narrows to about
// 2.5x and the aim turns that much slower, so a swipe moves the crosshair as
// far across the target as it does unzoomed. Letting go eases back.
#include "platform/core/Component.h"

namespace pr {
class Camera;
}
namespace pr::ui {
class Button;
}

class ScopeZoom : public pr::Component {
public:
    pr::Ref<pr::ui::Button> zoomButton;
    float magnification = 2.5f;
    // Fingers spread this many pixels wider than they went down zoom in.
    static constexpr float kPinchPixels = 40;
    // Share of the remaining zoom closed per second.
    static constexpr float kEaseRate = 12;

    // The factor swipes are scaled by now: 1 unzoomed, 1 / magnification fully zoomed.
    static float aimScale();

    void start() override;
    void update() override;
    void onDisable() override;

private:
    bool held();
    bool pinched();
    pr::Ref<pr::Camera> camera_;
    float designedFov_ = 60;
    float zoom_ = 1;  // the magnification applied now
    float pinchStart_ = -1;
    static inline float aimScale_ = 1;
};
