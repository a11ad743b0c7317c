#pragma once
// The single-finger drag source of the orbit camera: while exactly one
// touch is down, each frame raises MouseMoved with its movement.
#include "platform/core/Component.h"

#include <functional>
#include <vector>

class InputManager : public pr::Component {
public:
    using Handler = std::function<void(float x, float y)>;

    float _xMovement = 0;
    float _yMovement = 0;

    // The subscribers of every drag source; an id unsubscribes.
    static int subscribeMouseMoved(Handler handler);
    static void unsubscribeMouseMoved(int id);
    static void MouseMoved(float x, float y);

    void update() override;

private:
    struct Subscriber {
        int id;
        Handler handler;
    };
    static inline std::vector<Subscriber> subscribers_;
    static inline int nextId_ = 1;
};
