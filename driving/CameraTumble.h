#pragma once
// The garage's showcase spin: dragging a finger (or the mouse) sideways turns
// the camera around the pivot, as if the car stood on a turntable. At start
// the camera is put under an empty "camParent" at the pivot, and the drag
// turns that parent about its own up axis.
#include "platform/core/Component.h"

#include <glm/vec2.hpp>

class CameraTumble : public pr::Component {
public:
    float tumbleSensitivity = 0.3f;  // degrees per pixel of horizontal drag
    pr::Ref<pr::SceneObject> pivotPoint;
    bool naturalMotion = true;  // false spins the other way
    pr::Ref<pr::SceneObject> camParent;
    glm::vec2 oldInputPosition{0.0f};

    void start() override;
    void update() override;

private:
    void followTouches();
    void followMouse();
    void spinTo(glm::vec2 position);
};
