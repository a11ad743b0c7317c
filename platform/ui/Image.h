#pragma once
// A picture widget: a sprite (see SpriteLibrary for the names) tinted by the
// colour. Simple stretches it over the rectangle, Sliced keeps its corners
// unstretched (cornerRadius on screen), Filled shows a part of it: a bar
// growing from fillOrigin or a dial sweeping from it. With no texture (no
// sprite, or "rounded") the rectangle is a crisp rounded panel of cornerRadius.
#include "platform/render/ImageFill.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace pr::ui {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;  // "imageType" in data files
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Bottom;  // horizontal fills read Bottom as Left
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;  // reference units

    // The part shown: all of it unless the type is Filled.
    ImageFill fill() const;

    void draw(UiRenderer& renderer, SpriteLibrary& sprites, const RectFrame& frame,
              const Color& tint) const override;
    bool paintsOpaqueRect(SpriteLibrary& sprites) const override;

private:
    void drawSliced(UiRenderer& renderer, const Sprite& sprite, const Rect& bounds, float border,
                    const Color& tint) const;
};

} // namespace pr::ui

PR_ENUM(pr::ui::ImageType, "Simple", "Sliced", "Filled");
PR_ENUM(pr::FillMethod, "Whole", "Horizontal", "Vertical", "Radial360");
PR_ENUM(pr::FillOrigin, "Bottom", "Right", "Top", "Left");
