/*
 * Rasterises glyphs on first use, packs them into a single-channel atlas and serves repeats from a
 * cache. glyph() clamps its arguments, looks up the packed key and on a miss calls rasterise(),
 * which takes room from allocate() and copies the bitmap in. Packing runs in shelves from left to
 * right; a full atlas doubles in height until the limit, then is emptied and refilled on demand.
 * Such a restart invalidates glyph references and atlas positions handed out earlier, so callers
 * holding them should watch revision().
 */
#include "platform/render/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace pr {
namespace {

constexpr int kPadding = 1;       // clear texels between glyphs for bilinear sampling
constexpr int kMaxHeight = 8192;  // past this the atlas starts over

// Packs 21 bits of codepoint, enough for all of Unicode, then 10 bits of size and 6 of outline.
// The clamps in glyph() match these widths; a wider range there would make different glyphs share
// a key.
std::uint64_t glyphKey(char32_t codepoint, int pixelSize, int outline) {
    return static_cast<std::uint64_t>(codepoint) | (static_cast<std::uint64_t>(pixelSize & 0x3FF) << 21) |
           (static_cast<std::uint64_t>(outline & 0x3F) << 31);
}

} // namespace

FontAtlas::FontAtlas(const std::vector<FontFace>& faces, int width, int height)
    : pixels_(static_cast<std::size_t>(width) * height), width_(width), height_(height), initialHeight_(height) {
    if (FT_Init_FreeType(&library_))
        throw std::runtime_error("cannot start FreeType");
    for (const FontFace& font : faces) {
        FT_Face face = nullptr;
        if (FT_New_Face(library_, font.path.c_str(), font.index, &face)) {
            // The destructor does not run when a constructor throws, so the library is closed
            // here, which also frees the faces opened so far.
            FT_Done_FreeType(library_);
            throw std::runtime_error("cannot open font " + font.path + " (face " + std::to_string(font.index) + ")");
        }
        faces_.push_back(face);
    }
    if (faces_.empty()) {
        FT_Done_FreeType(library_);
        throw std::runtime_error("a font atlas needs at least one face");
    }
    FT_Stroker_New(library_, &stroker_);
}

FontAtlas::~FontAtlas() {
    // The stroker and faces belong to the library, so they go before it.
    FT_Stroker_Done(stroker_);
    for (FT_Face face : faces_)
        FT_Done_Face(face);
    FT_Done_FreeType(library_);
}

FontAtlas::Metrics FontAtlas::metrics(int pixelSize) {
    auto found = metrics_.find(pixelSize);
    if (found != metrics_.end())
        return found->second;
    FT_Face face = faces_.front();
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    const FT_Size_Metrics& m = face->size->metrics;
    // FreeType gives these in 1/64 pixel, so an ascender of 960 is 15 pixels.
    Metrics result{static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
                   static_cast<float>(m.height) / 64.0f};
    metrics_.emplace(pixelSize, result);
    return result;
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t codepoint, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 1023);
    outline = std::clamp(outline, 0, 63);
    std::uint64_t key = glyphKey(codepoint, pixelSize, outline);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end())
        return found->second;
    // rasterise() may empty glyphs_ when the atlas restarts, so the new entry is inserted only
    // afterwards. A glyph that fails to load is cached as an empty one and not tried again.
    Glyph made = rasterise(codepoint, pixelSize, outline);
    return glyphs_.emplace(key, made).first->second;
}

FontAtlas::Glyph FontAtlas::rasterise(char32_t codepoint, int pixelSize, int outline) {
    FT_Face face = faces_.front();
    FT_UInt index = 0;
    for (FT_Face candidate : faces_) {
        index = FT_Get_Char_Index(candidate, codepoint);
        if (index) { face = candidate; break; }
    }
    // A codepoint no face has draws the primary face's missing-glyph box.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT))
        return {};

    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(face->glyph, &shape))
        return {};
    if (outline > 0) {
        // The radius is in 1/64 pixel too. StrokeBorder then replaces the shape with its outer
        // border, while the advance still comes from the plain glyph, so outlined text keeps the
        // same spacing.
        FT_Stroker_Set(stroker_, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&shape, stroker_, false, true);
    }
    Glyph glyph;
    glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(shape);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        glyph.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
        glyph.bearing = {bitmapGlyph->left, bitmapGlyph->top};
        glyph.size.x = std::min(glyph.size.x, width_ - 2 * kPadding); // absurdly wide glyphs get cut
        // A blank glyph such as a space takes no atlas room but keeps its advance.
        if (glyph.size.x > 0 && glyph.size.y > 0) {
            glyph.atlasPos = allocate(glyph.size);
            for (int row = 0; row < glyph.size.y; ++row)
                std::memcpy(&pixels_[static_cast<std::size_t>(glyph.atlasPos.y + row) * width_ + glyph.atlasPos.x],
                            bitmap.buffer + row * bitmap.pitch, static_cast<std::size_t>(glyph.size.x));
            ++revision_;
        }
    }
    FT_Done_Glyph(shape);
    return glyph;
}

glm::ivec2 FontAtlas::allocate(glm::ivec2 size) {
    if (cursor_.x + size.x + kPadding > width_) {
        cursor_ = {kPadding, cursor_.y + shelfHeight_ + kPadding};
        shelfHeight_ = 0;
    }
    // Growing appends rows at an unchanged width, so existing glyphs keep their texel positions,
    // though coordinates divided by the height change. From 512 the height goes to 1024, 2048,
    // 4096 and 8192; the next overflow clears the atlas and carries on at 1024.
    while (cursor_.y + size.y + kPadding > height_) {
        if (height_ * 2 > kMaxHeight)
            clear();
        height_ *= 2;
        pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
    }
    glm::ivec2 at = cursor_;
    cursor_.x += size.x + kPadding;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return at;
}

void FontAtlas::clear() {
    glyphs_.clear();
    height_ = initialHeight_;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    cursor_ = {kPadding, kPadding};
    shelfHeight_ = 0;
    // The revision keeps counting up through a restart, so a copy of the old pixels can't be
    // mistaken for the current one.
    ++revision_;
}

} // namespace pr
