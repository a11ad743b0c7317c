/*
 * Eases a single zoom factor each frame and derives both the camera's field of view and the shared
 * aim scale from it, so view and swipe speed change in step. The field of view found in start is
 * the base of every later value.
 */
#include "shooting/ScopeZoom.h"

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "shooting/ShootingMechanism.h"

PR_COMPONENT(ScopeZoom) {
    t.field("zoomButton", &ScopeZoom::zoomButton);
    t.field("magnification", &ScopeZoom::magnification);
}

float ScopeZoom::aimScale() { return aimScale_; }

void ScopeZoom::start() {
    if (auto* shooter = pr::findObjectOfType<ShootingMechanism>()) camera_ = shooter->PlayerCamera;
    if (camera_) designedFov_ = camera_->fieldOfView;
}

void ScopeZoom::onDisable() {
    if (camera_) camera_->fieldOfView = designedFov_;
    // aimScale_ is static and outlives this component, so without the reset swipes would stay
    // slowed.
    zoom_ = aimScale_ = 1;
}

bool ScopeZoom::pinched() {
    if (pr::Input::touchCount() != 2) {
        pinchStart_ = -1;
        return false;
    }
    const float apart = glm::length(pr::Input::getTouch(0).position - pr::Input::getTouch(1).position);
    if (pinchStart_ < 0) pinchStart_ = apart;
    return apart - pinchStart_ >= kPinchPixels;
}

bool ScopeZoom::held() {
    const bool pinch = pinched();  // tracked every frame, so a spread is measured from where it began
    return (zoomButton && zoomButton->isPressed()) || pr::Input::getMouseButton(1) || pinch;
}

void ScopeZoom::update() {
    const float wanted = held() ? std::max(1.0f, magnification) : 1.0f;
    // Unscaled time keeps the easing speed in slow motion. At 60 frames a second the share is 0.2,
    // so the first step goes from 1 to 1.3; the clamp stops a long frame from overshooting.
    zoom_ += (wanted - zoom_) * pr::clamp01(pr::Time::unscaledDeltaTime() * kEaseRate);
    if (std::abs(wanted - zoom_) < 1e-3f) zoom_ = wanted;
    aimScale_ = 1 / zoom_;
    // The designed view is wider by the zoom: narrow the tangent of its half-angle.
    if (camera_)
        camera_->fieldOfView =
            2 * glm::degrees(std::atan(std::tan(glm::radians(designedFov_) * 0.5f) / zoom_));
}
