/*
 * Turns its object every frame by one of two paths, picked in start from the device type:
 * accumulated tilt on a handheld, accumulated axis input elsewhere. Both paths write the whole
 * rotation from their own running totals, so a turn given to the object by other code does not
 * last past the next update.
 */
#include "shooting/RotateCamera.h"

#include "platform/input/Input.h"

#include <algorithm>

PR_COMPONENT(RotateCamera) {
    t.field("isTouchDevice", &RotateCamera::isTouchDevice);
    t.field("arrowMouseSpeed", &RotateCamera::arrowMouseSpeed);
    t.field("xValue", &RotateCamera::xValue);
    t.field("xValueMinMax", &RotateCamera::xValueMinMax);
    t.field("yValue", &RotateCamera::yValue);
    t.field("yValueMinMax", &RotateCamera::yValueMinMax);
    t.field("cameraSpeed", &RotateCamera::cameraSpeed);
    t.field("accelometerSmoothValue", &RotateCamera::accelometerSmoothValue);
    t.field("AccelerometerUpdateInterval", &RotateCamera::AccelerometerUpdateInterval);
    t.field("LowPassKernelWidthInSeconds", &RotateCamera::LowPassKernelWidthInSeconds);
    t.field("lowPassValue", &RotateCamera::lowPassValue);
    t.field("mouseX", &RotateCamera::mouseX);
    t.field("mouseY", &RotateCamera::mouseY);
    t.field("localRotation", &RotateCamera::localRotation);
    t.field("rotY", &RotateCamera::rotY);
    t.field("rotX", &RotateCamera::rotX);
}

void RotateCamera::start() {
    isTouchDevice = pr::Input::deviceType() == pr::DeviceType::Handheld;
    const pr::Vec3 euler = transform().localEulerAngles();
    rotY = euler.y;
    rotX = euler.x;
}

void RotateCamera::update() {
    if (isTouchDevice) tiltRotation();
    else keyAndMouseRotation();
}

// The values serve as quaternion components, not angles: the turn grows
// like an arctangent of their size over cameraSpeed.
void RotateCamera::tiltRotation() {
    xValue = std::clamp(xValue, -xValueMinMax, xValueMinMax);
    yValue = std::clamp(yValue, -yValueMinMax, yValueMinMax);
    // The filter takes this share of the new reading. The default fields give 0.01 / 0.001 = 10,
    // clamped to 1, so lowPassValue then equals the raw acceleration; a wider kernel smooths.
    const float k = LowPassKernelWidthInSeconds > 0 ? pr::clamp01(AccelerometerUpdateInterval / LowPassKernelWidthInSeconds) : 1.0f;
    lowPassValue += (pr::Input::acceleration() - lowPassValue) * k;
    accelometerSmoothValue = lowPassValue;
    xValue += lowPassValue.x;
    yValue += lowPassValue.y;
    // The first component is w. With xValue 10, yValue 0 and cameraSpeed 20 the turn is 2 *
    // atan(10 / 20), about 53 degrees about y.
    transform().setRotation(glm::normalize(pr::Quat(cameraSpeed, yValue, xValue, 0)));
}

void RotateCamera::keyAndMouseRotation() {
    // Keys and mouse add to the same totals; mouseX and mouseY keep the mouse's reading because it
    // comes second.
    applyAxes(pr::Input::getAxis("Horizontal"), pr::Input::getAxis("Vertical"));
    applyAxes(pr::Input::getAxis("Mouse X"), pr::Input::getAxis("Mouse Y"));
}

void RotateCamera::applyAxes(float h, float v) {
    mouseX = h;
    mouseY = -v;
    rotY += h * arrowMouseSpeed;
    rotX += -v * arrowMouseSpeed;
    localRotation = pr::quatFromEuler(pr::Vec3(rotX, rotY, 0));
    transform().setRotation(localRotation);
}
