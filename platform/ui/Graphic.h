#pragma once
// Base of the widgets that draw something (images, text). A graphic with
// raycastTarget is what the pointer can hit.
#include "platform/core/Component.h"
#include "platform/ui/RectFrame.h"

namespace pr {
class UiRenderer;
}

namespace pr::ui {

class SpriteLibrary;

class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // Draws into the frame's screen bounds; `tint` already holds the
    // colour, the button state and the canvas-group alpha.
    virtual void draw(UiRenderer& renderer, SpriteLibrary& sprites, const RectFrame& frame,
                      const Color& tint) const = 0;
    // Whether draw() paints every pixel of the frame's bounds with an
    // opaque colour (given an opaque tint), hiding whatever lies beneath.
    virtual bool paintsOpaqueRect(SpriteLibrary&) const { return false; }
};

// Channel-wise product, the way tints and alphas combine.
Color operator*(const Color& a, const Color& b);

} // namespace pr::ui
