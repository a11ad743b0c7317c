#pragma once
// A simple camera rotator: it follows the tilt on a handheld, the arrow keys
// and the mouse elsewhere.
#include "platform/core/Component.h"

class RotateCamera : public pr::Component {
public:
    bool isTouchDevice = false;
    float arrowMouseSpeed = 1;
    float xValue = 0;
    float xValueMinMax = 10;
    float yValue = 0;
    float yValueMinMax = 10;
    float cameraSpeed = 20;
    pr::Vec3 accelometerSmoothValue{0};
    float AccelerometerUpdateInterval = 0.01f;
    float LowPassKernelWidthInSeconds = 0.001f;
    pr::Vec3 lowPassValue{0};
    float mouseX = 0, mouseY = 0;
    pr::Quat localRotation{1, 0, 0, 0};
    float rotY = 0, rotX = 0;

    void start() override;
    void update() override;

private:
    void tiltRotation();
    void keyAndMouseRotation();
    void applyAxes(float h, float v);
};
