#pragma once
// A text widget: UTF-8 (Chinese included) in the Chinese font, sized in
// reference units, placed at one of nine positions of its rectangle, wrapped
// at its width when asked, with an optional outline and drop shadow so it
// reads over busy backgrounds.
#include "platform/ui/Graphic.h"

#include <string>

namespace pr::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 36;  // reference units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    float outlineWidth = 0.0f;  // reference units; 0 for none
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec2 shadowOffset{0.0f, 0.0f};  // reference units; zero for none
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    // The player's text size over every text (1 = as designed). A text that
    // would then overflow its rectangle grows only as far as it fits.
    static inline float textScale = 1.0f;

    void draw(UiRenderer& renderer, SpriteLibrary& sprites, const RectFrame& frame,
              const Color& tint) const override;

private:
    // The last fitted size and what it was fitted for, so an unchanged text
    // is not measured again every frame.
    struct Fit {
        std::string text;
        Vec2 box{0};
        int wanted = 0, size = 0;
    };
    mutable Fit fit_;
};

} // namespace pr::ui

PR_ENUM(pr::ui::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
        "LowerLeft", "LowerCenter", "LowerRight");
