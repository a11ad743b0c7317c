#pragma once
// On each button of the shooting range's level page: at start the range's
// current level is highlighted; a press highlights the pressed one.
#include "platform/core/Component.h"

namespace pr::ui {
class Text;
}
class TraingLevSelect;

class TraingUIBtnPresed : public pr::Component {
public:
    pr::Ref<TraingLevSelect> levelselObj;
    pr::Ref<pr::ui::Text> levname;

    static constexpr float kScale = 1.4f;

    void start() override;
    void onPointerDown(const pr::PointerEvent& event) override;
};
