#pragma once
// A display-only countdown of the heads-up display: the finish line's
// clock rule on its own fields, running while the mission is under way.
#include "platform/core/Component.h"

namespace pr::ui {
class Text;
}

class TimerShow : public pr::Component {
public:
    float seconds = 0;
    float minutes = 0;
    float miliseconds = 0;
    pr::Ref<pr::ui::Text> _text;
    pr::Ref<pr::ui::Text> _text2;

    void TimeDown();
    void update() override;
};
