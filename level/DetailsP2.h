#pragma once
// Labels of a briefing panel window (targets, bullets, time); an
// interstitial is asked for each time a briefing is built.
#include "platform/core/Component.h"

namespace pr::ui {
class Text;
}

class DetailsP2 : public pr::Component {
public:
    pr::Ref<pr::ui::Text> Header;
    pr::Ref<pr::ui::Text> Bottle;
    pr::Ref<pr::ui::Text> Bullet;
    pr::Ref<pr::ui::Text> Time;
    pr::Ref<pr::ui::Text> Ok;

    void awake() override;
};
