/*
 * Builds a parent object at the pivot once, then turns that parent by the horizontal distance the
 * finger or mouse moved since the last frame. oldInputPosition links the frames: each press must
 * set it before spinTo() measures from it.
 */
#include "driving/CameraTumble.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

PR_COMPONENT(CameraTumble) {
    t.field("tumbleSensitivity", &CameraTumble::tumbleSensitivity);
    t.field("pivotPoint", &CameraTumble::pivotPoint);
    t.field("naturalMotion", &CameraTumble::naturalMotion);
}

void CameraTumble::start() {
    pr::Runtime* rt = pr::Runtime::current();
    if (!rt) return;
    pr::SceneObject* formerParent = object().parent();
    pr::SceneObject* parent = rt->createObject("camParent", formerParent);
    const pr::SceneObject* pivot = pivotPoint.get();
    // The parent has to be in place before the camera is attached, because the camera keeps its
    // world pose and later turns about this point.
    parent->transform().setPosition(pivot ? pivot->transform().position() : transform().position());
    object().setParent(parent, true);
    camParent = parent;
}

void CameraTumble::update() {
    // On a desktop the mouse also shows up as finger 0: follow one or the other, never both.
    if (pr::Input::touchCount() > 0) followTouches();
    else followMouse();
}

void CameraTumble::followTouches() {
    for (int i = 0; i < pr::Input::touchCount(); ++i) {
        const pr::Touch& touch = pr::Input::getTouch(i);
        // Other fingers are ignored, so a second touch cannot make the view jump between two
        // positions.
        if (touch.fingerId != 0) continue;
        switch (touch.phase) {
        case pr::TouchPhase::Moved:
        case pr::TouchPhase::Stationary: spinTo(touch.position); break;
        // A touch that begins or ends only resets the reference point, so a new drag starts from
        // zero.
        default: oldInputPosition = touch.position; break;
        }
    }
}

void CameraTumble::followMouse() {
    const glm::vec2 position = pr::Input::mousePosition();
    if (pr::Input::getMouseButtonDown(0)) oldInputPosition = position;
    else if (pr::Input::getMouseButton(0)) spinTo(position);
    else if (pr::Input::getMouseButtonUp(0)) oldInputPosition = position;
}

// A drag of 100 pixels at 0.3 turns the parent 30 degrees. The old position is stored before the
// early return, so movement is not counted twice.
void CameraTumble::spinTo(glm::vec2 position) {
    const float d = position.x - oldInputPosition.x;
    oldInputPosition = position;
    pr::SceneObject* parent = camParent.get();
    if (!parent || d == 0) return;
    const float degrees = d * tumbleSensitivity * (naturalMotion ? 1.0f : -1.0f);
    parent->transform().rotate(pr::Vec3(0, 1, 0), degrees, pr::Space::Self);
}
