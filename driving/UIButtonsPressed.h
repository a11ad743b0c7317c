#pragma once
// On each Arrival level button: at start the newest unlocked level is
// highlighted; a press highlights the pressed one.
#include "platform/core/Component.h"

namespace pr::ui {
class Text;
}
class LevelSelect;

class UIButtonsPressed : public pr::Component {
public:
    pr::Ref<LevelSelect> levelselObj;
    pr::Ref<pr::ui::Text> levname;

    static constexpr float kScale = 1.5f;

    void start() override;
    void onPointerDown(const pr::PointerEvent& event) override;
};
