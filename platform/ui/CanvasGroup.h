#pragma once
// Settings shared by a whole branch of widgets: alpha multiplies into every
// widget below, and a branch that is not interactable or does not block
// raycasts lets the pointer through to whatever lies behind.
#include "platform/core/Component.h"

namespace pr::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // What every group on an object and above it adds up to.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool receivesPointer() const { return interactable && blocksRaycasts; }
    };
    // The state below `object`'s groups, given the state above it.
    static State apply(State above, const SceneObject& object);
    static State stateAt(const SceneObject& object);
};

} // namespace pr::ui
