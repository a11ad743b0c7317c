/*
 * Swipes, mouse looks and tilt all add to the target angles x and y; OnUpdate then eases the shown
 * angles xx and yy towards them and writes those to targetPlayer. turnBy and On_Accelerometer both
 * finish in clampTargets, so the limits hold after each input. OnStart has to come first: it takes
 * the starting angles from the object and decides whether the yaw range is moved above 360. A
 * reload drag blocks swipes and mouse looks, but not tilt.
 */
#include "shooting/SwipeRotation.h"

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "shell/GameOptions.h"
#include "shooting/ReloadGunUI.h"
#include "shooting/ScopeZoom.h"
#include "shooting/SwipeRotationGun.h"

#include <algorithm>
#include <cmath>

PR_COMPONENT(SwipeRotation) {
    t.inherits<TouchLogic>();
    t.field("SwipeRotateSpeed", &SwipeRotation::SwipeRotateSpeed);
    t.field("AccelometerRotationSpeed", &SwipeRotation::AccelometerRotationSpeed);
    t.field("minX", &SwipeRotation::minX);
    t.field("maxX", &SwipeRotation::maxX);
    t.field("minY", &SwipeRotation::minY);
    t.field("maxY", &SwipeRotation::maxY);
    t.field("targetPlayer", &SwipeRotation::targetPlayer);
    t.field("isFreeMoveY", &SwipeRotation::isFreeMoveY);
    t.field("x", &SwipeRotation::x);
    t.field("y", &SwipeRotation::y);
    t.field("xx", &SwipeRotation::xx);
    t.field("yy", &SwipeRotation::yy);
    t.field("_reloadGun", &SwipeRotation::_reloadGun);
    t.field("isMinisMax", &SwipeRotation::isMinisMax);
    t.field("AccelerometerUpdateInterval", &SwipeRotation::AccelerometerUpdateInterval);
    t.field("LowPassKernelWidthInSeconds", &SwipeRotation::LowPassKernelWidthInSeconds);
    t.field("lowPassValue", &SwipeRotation::lowPassValue);
}

PR_COMPONENT(SwipeRotationGun) { t.inherits<SwipeRotation>(); }

namespace {

// The signed difference from `from` to `to` the shorter way round, in (-180, 180].
float deltaAngle(float from, float to) {
    // fmod keeps the sign of its first argument, so d starts between -360 and 360. From 350 to 10
    // it is -340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

} // namespace

void SwipeRotation::OnStart() {
    if (targetPlayer) {
        const pr::Vec3 euler = targetPlayer->transform().eulerAngles();
        x = xx = euler.x;
        y = yy = euler.y;
    }
    _reloadGun = pr::findObjectOfType<ReloadGunUI>();
    // Limits of 350 and 10 become 350 to 370, and a starting yaw of 5 becomes 365, inside them.
    // Raising y and yy together keeps them equal, so no turn starts.
    if (minY > maxY) {
        isMinisMax = true;
        maxY += 360;
        y += 360;
        yy += 360;
    }
}

void SwipeRotation::OnUpdate() {
    if (holdsWhileUiSelected() && pr::ui::EventSystem::currentSelected()) return;
    if (xx == x && yy == y) return;
    // At 0.02 s a frame this closes a fifth of the remaining angle. The clamp makes a frame longer
    // than 0.1 s land on the target instead of passing it.
    const float k = pr::clamp01(pr::Time::deltaTime() * kEaseRate);
    if (xx != x) xx += deltaAngle(xx, x) * k;
    if (yy != y) yy += deltaAngle(yy, y) * k;
    if (targetPlayer) targetPlayer->transform().setEulerAngles(pr::Vec3(xx, yy, 0));
}

bool SwipeRotation::reloadDragInProgress() const {
    return _reloadGun && (_reloadGun->isDraging || _reloadGun->isFingerOnIcon);
}

void SwipeRotation::OnTouchedMovedAnywhere() {
    if (reloadDragInProgress()) return;
    if (pr::Input::touchCount() == 0) return;
    // Touch 0's movement, whichever touch moved: two moving fingers turn twice as far.
    turnBy(pr::Input::getTouch(0).deltaPosition);
}

void SwipeRotation::OnMouseLookMoved(pr::Vec2 delta) {
    if (reloadDragInProgress()) return;
    turnBy(delta);
}

void SwipeRotation::turnBy(pr::Vec2 screenDelta) {
    const float dt = pr::Time::deltaTime() * GameOptions::aimSensitivity() * ScopeZoom::aimScale();
    const float up = GameOptions::invertAim() ? -1.0f : 1.0f;
    x -= 2 * screenDelta.y * up * SwipeRotateSpeed * dt;
    y += 2 * screenDelta.x * SwipeRotateSpeed * dt;
    // The wrap must come before the clamp: with limits of 0 and 360, a y clamped first would stop
    // at 0 and never reach the other side. After the jump to 360 a yy of 2 still eases down by 2,
    // as deltaAngle takes the short way.
    if (isFreeMoveY && !isMinisMax) {
        if (y <= -0.01f) y = 360;
        else if (y >= 360.01f) y = 0;
    }
    clampTargets();
}

void SwipeRotation::On_Accelerometer() {
    // The default widths give 0.01 / 0.001 = 10, clamped to 1, so the reading passes unsmoothed; a
    // width of 0.1 would blend in a tenth per call. A width of zero skips the division.
    const float k = LowPassKernelWidthInSeconds > 0 ? pr::clamp01(AccelerometerUpdateInterval / LowPassKernelWidthInSeconds) : 1.0f;
    lowPassValue += (pr::Input::acceleration() - lowPassValue) * k;
    x += lowPassValue.y * AccelometerRotationSpeed;
    y -= lowPassValue.x * AccelometerRotationSpeed;
    clampTargets();
}

void SwipeRotation::clampTargets() {
    // std::clamp is undefined when its low bound exceeds its high one, so the limits are sorted
    // here and may be set in either order.
    x = std::clamp(x, std::min(minX, maxX), std::max(minX, maxX));
    y = std::clamp(y, std::min(minY, maxY), std::max(minY, maxY));
}
