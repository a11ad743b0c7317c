#pragma once
// A panel that menu buttons show and hide directly, for the overlays no
// screen controller switches (the store inside the shared frame, prompts).
#include "platform/core/Component.h"

class PanelSwitch : public pr::Component {
public:
    void SetShown(bool shown);
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
};
