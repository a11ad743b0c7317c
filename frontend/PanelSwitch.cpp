/*
 * Lets registered menu methods switch the component's own scene object on or off.
 */
#include "frontend/PanelSwitch.h"

#include "platform/core/SceneObject.h"

PR_COMPONENT(PanelSwitch) {
    t.method("SetShown", &PanelSwitch::SetShown);
    t.method("Show", &PanelSwitch::Show);
    t.method("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::SetShown(bool shown) { object().setActive(shown); }
