#pragma once
// Bobs a UI element up and down by one unit a second, turning every second.
#include "platform/core/Component.h"

namespace pr::ui {
class RectTransform;
}

class Move : public pr::Component {
public:
    pr::Ref<pr::ui::RectTransform> _trasform;

    void start() override;
    void update() override;
};
