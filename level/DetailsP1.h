#pragma once
// Labels of a briefing panel window (targets, bullets, shooting); an
// interstitial is asked for each time a briefing is built.
#include "platform/core/Component.h"

namespace pr::ui {
class Text;
}

class DetailsP1 : public pr::Component {
public:
    pr::Ref<pr::ui::Text> Header;
    pr::Ref<pr::ui::Text> Bottle;
    pr::Ref<pr::ui::Text> Bullets;
    pr::Ref<pr::ui::Text> Shooter;
    pr::Ref<pr::ui::Text> ok;

    void awake() override;
};
