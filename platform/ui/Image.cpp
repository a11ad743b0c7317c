/*
 * Chooses how to draw from the sprite's kind and the image type, testing the cases in a fixed
 * order: icon glyph, filled image, plain or rounded panel, nine slices, stretched texture. Each
 * case returns, so an earlier one overrides those after it; an icon, for instance, ignores the
 * image type. Everything is drawn into the frame's screen bounds, so sizes are in pixels.
 */
#include "platform/ui/Image.h"

#include "platform/render/UiRenderer.h"
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace pr::ui {
namespace {

// The generated rounded box has corners of a quarter of its size.
constexpr float kRoundedCorner = 0.25f;

float shorterSide(const Rect& r) { return std::min(r.width, r.height); }

} // namespace

PR_COMPONENT(Image) {
    t.inherits<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("imageType", &Image::type);  // "type" names the component in data files
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("fillAmount", &Image::fillAmount);
    t.field("cornerRadius", &Image::cornerRadius);
}

ImageFill Image::fill() const {
    if (type != ImageType::Filled) return {};
    return ImageFill{fillMethod, clamp01(fillAmount), fillOrigin, fillClockwise};
}

void Image::draw(UiRenderer& renderer, SpriteLibrary& sprites, const RectFrame& frame, const Color& tint) const {
    const Rect bounds = frame.screenBounds();
    const Vec2 scale = frame.screenScale();
    // The smaller scale keeps corners circular when the axes differ: radius 10 at scale 2 by 3
    // becomes 20.
    const float radius = cornerRadius * std::min(scale.x, scale.y);
    const Sprite& s = sprites.get(sprite);

    if (s.kind == SpriteName::Kind::Icon) {
        // Font Awesome glyphs fill about nine tenths of their em square.
        TextStyle style;
        // A 40 by 100 box gives size 36, and a widget shrunk to nothing still asks for size 1.
        style.size = std::max(1, static_cast<int>(std::lround(shorterSide(bounds) * 0.9f)));
        style.color = tint.vec();
        style.horizontal = HAlign::Centre;
        style.vertical = VAlign::Middle;
        renderer.icon(bounds, s.codepoint, style);
        return;
    }
    // Comes before the panel case because the rectangle style set there carries no fill amount, so
    // a bar without a sprite must go through here.
    if (type == ImageType::Filled) {
        ImageStyle style;
        style.texture = s.texture;
        style.tint = tint.vec();
        style.fill = fill();
        renderer.image(bounds, style);
        return;
    }
    const bool roundedBox = s.kind == SpriteName::Kind::Shape && s.shape == SpriteShape::RoundedBox;
    if (s.kind == SpriteName::Kind::Plain || roundedBox) {
        RectStyle style;
        style.fill = tint.vec();
        // A rounded box with no radius of its own takes a quarter of its shorter side, 10 for 80
        // by 40. A plain panel with radius 0 keeps square corners.
        style.cornerRadius = roundedBox && cornerRadius <= 0.0f ? shorterSide(bounds) * kRoundedCorner : radius;
        renderer.rect(bounds, style);
        return;
    }
    if (type == ImageType::Sliced) {
        // Without a radius the border takes the same share of the shorter side as it has in the
        // texture.
        drawSliced(renderer, s, bounds, radius > 0.0f ? radius : shorterSide(bounds) * s.sliceBorder, tint);
        return;
    }
    ImageStyle style;
    style.texture = s.texture;
    style.tint = tint.vec();
    renderer.image(bounds, style);
}

bool Image::paintsOpaqueRect(SpriteLibrary& sprites) const {
    // Must stay in step with draw: a fill may leave gaps, a radius cuts the corners, and a texture
    // or glyph may have transparent parts.
    return type != ImageType::Filled && cornerRadius <= 0.0f && sprites.get(sprite).kind == SpriteName::Kind::Plain;
}

void Image::drawSliced(UiRenderer& renderer, const Sprite& sprite, const Rect& bounds, float border,
                       const Color& tint) const {
    // Keeps opposite borders from overlapping: a box 30 high with a border of 20 uses 15, and its
    // middle row shrinks to nothing.
    border = std::min(border, shorterSide(bounds) * 0.5f);
    const float xs[4] = {bounds.x, bounds.x + border, bounds.x + bounds.width - border, bounds.x + bounds.width};
    const float ys[4] = {bounds.y, bounds.y + border, bounds.y + bounds.height - border, bounds.y + bounds.height};
    // The texture is cut at fixed fractions while the screen cuts lie a fixed border from the
    // edges, so only the middle row and column take up the stretch.
    const float uvs[4] = {0.0f, sprite.sliceBorder, 1.0f - sprite.sliceBorder, 1.0f};
    ImageStyle style;
    style.texture = sprite.texture;
    style.tint = tint.vec();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            style.uvRect = {uvs[column], uvs[row], uvs[column + 1], uvs[row + 1]};
            renderer.image({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, style);
        }
}

} // namespace pr::ui
