/*
 * Turns one-finger movement into calls to a shared handler list, held statically so that
 * subscribing needs no instance.
 */
#include "driving/InputManager.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <algorithm>

PR_COMPONENT(InputManager) {}

int InputManager::subscribeMouseMoved(Handler handler) {
    // Ids count up from 1 and are not handed out again, so a stale id removes nobody else.
    subscribers_.push_back({nextId_, std::move(handler)});
    return nextId_++;
}

void InputManager::unsubscribeMouseMoved(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void InputManager::MouseMoved(float x, float y) {
    // A handler may unsubscribe while the event runs.
    const std::vector<Subscriber> current = subscribers_;
    // A handler removed during this pass is still called in it, as the copy keeps it.
    for (const Subscriber& s : current) s.handler(x, y);
}

void InputManager::update() {
    if (pr::Input::touchCount() != 1) return;
    const pr::Touch& touch = pr::Input::getTouch(0);
    _xMovement = touch.deltaPosition.x * pr::Time::deltaTime();
    _yMovement = touch.deltaPosition.y;
    MouseMoved(_xMovement, _yMovement);
}
