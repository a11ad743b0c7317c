#pragma once
// Reads the touches each frame and hands them to its subclass as hooks: a
// start, a per-frame step, a tilt step (while tilt aiming is on), each moved
// or resting touch, and a new touch that lands on a 3D object. Touches over
// the UI are not dispatched. On a desktop, moving the mouse with the right
// button held is a look movement of its own.
#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/physics/Physics.h"

namespace pr::ui {
class EventSystem;
}

class TouchLogic : public pr::Component {
public:
    // Index of the touch being dispatched, shared by every dispatcher.
    static inline int currTouch = 0;
    pr::Ray ray;
    pr::RaycastHit rayHitInfo;
    pr::ui::EventSystem* es = nullptr;

    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void On_Accelerometer() {}
    virtual void OnTouchedMovedAnywhere() {}
    virtual void OnTouchStayAnywhere() {}
    // Sent to the touched object's TouchLogic components, not to this one.
    virtual void OnTouchBegan3D() {}
    // Pointer movement in screen pixels while the right mouse button is held.
    virtual void OnMouseLookMoved(pr::Vec2 /*delta*/) {}

    void start() override;
    void update() override;

private:
    void dispatchTouches();
    void sendBegan3D(const pr::Vec2& position);
};
