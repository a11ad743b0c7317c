/*
 * Draws a string by translating the widget's reference units into a pixel-based TextStyle for the
 * renderer. When the global textScale enlarges text, draw() has fittedSize look for a size between
 * the designed and the enlarged one, and keeps the answer in fit_, which is mutable because draw()
 * is const.
 */
#include "platform/ui/Text.h"

#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

namespace pr::ui {
namespace {

int pixels(float referenceUnits, float scale) { return static_cast<int>(std::lround(referenceUnits * scale)); }

// The largest size from `designed` up to `wanted` at which the text still
// fits its rectangle (wrapped text by its height, a line by its width).
int fittedSize(UiRenderer& renderer, const Rect& bounds, std::string_view text, TextStyle style, int designed,
               int wanted) {
    // Steps down by about a tenth: from 54 with 36 designed it tries 54, 48, 43 and 38, then ends
    // at 36. The designed size is returned unmeasured, even if the text overflows at it.
    for (style.size = wanted; style.size > designed; style.size = std::max(designed, style.size * 9 / 10)) {
        const glm::vec2 size = renderer.measureText(text, style, style.wrap ? bounds.width : 0.0f);
        // Half a pixel of slack keeps rounding from rejecting a text that just fits.
        if (size.x <= bounds.width + 0.5f && size.y <= bounds.height + 0.5f) return style.size;
    }
    return designed;
}

} // namespace

PR_COMPONENT(Text) {
    t.inherits<Graphic>();
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("wrap", &Text::wrap);
    t.field("lineSpacing", &Text::lineSpacing);
    t.field("outlineWidth", &Text::outlineWidth);
    t.field("outlineColor", &Text::outlineColor);
    t.field("shadowOffset", &Text::shadowOffset);
    t.field("shadowColor", &Text::shadowColor);
}

void Text::draw(UiRenderer& renderer, SpriteLibrary&, const RectFrame& frame, const Color& tint) const {
    const Vec2 scale2 = frame.screenScale();
    // The smaller axis decides, so unequal scaling does not make the letters outgrow the tighter
    // side.
    const float scale = std::min(scale2.x, scale2.y);
    const int anchor = static_cast<int>(alignment);
    const Color fade{1.0f, 1.0f, 1.0f, tint.a};

    TextStyle style;
    style.size = std::max(1, pixels(static_cast<float>(fontSize), scale));
    style.color = tint.vec();
    // The anchors run row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 is the centre
    // column and 7 / 3 = 2 the bottom row. Reordering TextAnchor would break this.
    style.horizontal = static_cast<HAlign>(anchor % 3);
    style.vertical = static_cast<VAlign>(anchor / 3);
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    // A thin outline keeps at least one pixel instead of rounding away on a small screen.
    style.outlineWidth = outlineWidth > 0.0f ? std::max(1, pixels(outlineWidth, scale)) : 0;
    // Only the tint's alpha is applied, so outline and shadow fade with the text but keep their
    // own colours.
    style.outlineColor = (outlineColor * fade).vec();
    style.shadowOffset = shadowOffset * scale;
    style.shadowColor = (shadowColor * fade).vec();
    const Rect bounds = frame.screenBounds();
    if (textScale > 1.0f && !text.empty()) {
        const int wanted = std::max(1, pixels(fontSize * textScale, scale));
        if (fit_.wanted != wanted || fit_.box != bounds.size() || fit_.text != text)
            fit_ = {text, bounds.size(), wanted, fittedSize(renderer, bounds, text, style, style.size, wanted)};
        style.size = fit_.size;
    }
    renderer.text(bounds, text, style);
}

} // namespace pr::ui
