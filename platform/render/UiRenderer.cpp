/*
 * Collects a frame of shapes, pictures and text as triangles on the CPU, then draws them over the
 * screen. begin resets the lists; a drawing call picks its texture through useTexture, which opens
 * a new command when the texture or clip changes, and addFan appends the vertices to that command.
 * end uploads the atlas and vertices and draws the commands in call order, so later ones cover
 * earlier ones. Clips and rotations are stacks, applied as calls are made. The texture store must
 * outlive the renderer, and construction, end and destruction need a current GL context.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pr {
namespace {

const char* const kUiVertex = R"GLSL(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec2 aRadiusBorder;
layout(location = 6) in vec4 aBorderColor;
uniform vec2 uScreen;
uniform vec2 uUvScale;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalfSize;
out vec2 vRadiusBorder;
out vec4 vBorderColor;
void main() {
    vUv = aUv * uUvScale;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vRadiusBorder = aRadiusBorder;
    vBorderColor = aBorderColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// Rounded rectangles are a signed distance in pixels, so edges stay
// anti-aliased and corners round at any size.
const char* const kUiFragment = R"GLSL(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalfSize;
in vec2 vRadiusBorder;
in vec4 vBorderColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uTexture, vUv);
    if (vHalfSize.x > 0.0) {
        float radius = vRadiusBorder.x;
        vec2 q = abs(vLocal) - vHalfSize + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        if (vRadiusBorder.y > 0.0)
            color = mix(vBorderColor, color, clamp(0.5 - d - vRadiusBorder.y, 0.0, 1.0));
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = color;
}
)GLSL";

// Must match the number of SpriteShape values, since the constructor casts each index to a shape.
constexpr std::size_t kSpriteCount = 5;

// Clamping first keeps out-of-range colours from wrapping in a byte; 0.5 becomes 128.
glm::u8vec4 toBytes(glm::vec4 color) {
    return glm::u8vec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
}

// Rounds outwards so partly covered pixels stay inside: x from 10.4 to 20.2 gives 10 with a width
// of 11. Sizes stop at zero because glScissor rejects negative ones.
glm::ivec4 toPixels(const Rect& rect) {
    glm::ivec2 low(glm::floor(rect.min())), high(glm::ceil(rect.max()));
    return {low.x, low.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0)};
}

// With a vertex buffer bound, GL reads the pointer argument as a byte offset into it. Normalised
// attributes turn bytes of 0 to 255 into 0 to 1.
void attribute(GLuint index, GLint size, GLenum type, bool normalise, std::size_t offset, GLsizei stride) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalise ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

} // namespace

UiRenderer::UiRenderer(TextureStore& textures, const UiFonts& fonts)
    : textures_(textures), atlas_({fonts.text, fonts.icons}), program_("ui", kUiVertex, kUiFragment) {
    // Large enough for big dials to stay crisp; mipmaps keep small ones smooth.
    for (std::size_t i = 0; i < kSpriteCount; ++i)
        sprites_[i] = textures_.create(SpriteGenerator::make(static_cast<SpriteShape>(i), 256));
    // Sampling this pixel leaves the vertex colour unchanged, so plain fills share the textured
    // shader.
    white_ = textures_.create(Image(1, 1, {255, 255, 255, 255}), {.mipmaps = false});

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Coverage lives in red; sampled as white with that alpha, so text
    // shares the image path and its tint.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    // The atlas has no mipmaps, and GL's default filter would leave it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    // Each attribute call records the buffer bound at that moment in the vertex array, so both
    // must be bound first.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    attribute(0, 2, GL_FLOAT, false, offsetof(Vertex, position), stride);
    attribute(1, 2, GL_FLOAT, false, offsetof(Vertex, uv), stride);
    attribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color), stride);
    attribute(3, 2, GL_FLOAT, false, offsetof(Vertex, local), stride);
    attribute(4, 2, GL_FLOAT, false, offsetof(Vertex, halfSize), stride);
    attribute(5, 2, GL_FLOAT, false, offsetof(Vertex, radiusBorder), stride);
    attribute(6, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, borderColor), stride);
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    for (TextureHandle sprite : sprites_)
        textures_.release(sprite);
    textures_.release(white_);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

void UiRenderer::begin(glm::ivec2 drawableSize) {
    screen_ = drawableSize;
    vertices_.clear();
    commands_.clear();
    // A clip left on the stack does not carry over into the next frame.
    clips_.clear();
}

// Has to run before addFan, which extends the last command. Consecutive calls with the same
// texture and clip share one command and so one draw.
void UiRenderer::useTexture(GLuint texture, bool atlas) {
    std::optional<glm::ivec4> clip;
    if (!clips_.empty()) clip = clips_.back();
    if (!commands_.empty()) {
        const Command& last = commands_.back();
        if (last.texture == texture && last.clip == clip)
            return;
        // A command that received no vertices is dropped rather than left as an empty draw.
        if (last.count == 0) commands_.pop_back();
    }
    // The clip is copied into the command, so later pushes and pops leave it unchanged. The first
    // vertex is the current end of the list.
    commands_.push_back({texture, atlas, clip, static_cast<GLsizei>(vertices_.size()), 0});
}

void UiRenderer::addFan(const std::vector<glm::vec2>& fan, const Rect& uvSpace, glm::vec4 uvRect, glm::vec4 color,
                        const Shape& shape) {
    auto vertexAt = [&](glm::vec2 p) {
        // The point's fraction of uvSpace picks its uv: x = 150 in a rectangle from 100 to 300 is
        // 0.25, which lands at 0.3 in a uvRect from 0.2 to 0.6. The lower bound avoids dividing by
        // zero for a flat rectangle.
        glm::vec2 f = (p - uvSpace.min()) / glm::max(uvSpace.size(), glm::vec2(1e-6f));
        glm::vec2 uv = glm::mix(glm::vec2(uvRect.x, uvRect.y), glm::vec2(uvRect.z, uvRect.w), f);
        // The shape's own coordinates stay upright; only where it lands turns.
        glm::vec2 screen = p;
        // The innermost rotation goes first, so the outer ones carry it along with its centre.
        for (auto r = rotations_.rbegin(); r != rotations_.rend(); ++r) {
            const glm::vec2 d = screen - r->centre;
            screen = r->centre + glm::vec2(d.x * r->cos - d.y * r->sin, d.x * r->sin + d.y * r->cos);
        }
        return Vertex{screen, uv, toBytes(color), p - shape.centre, shape.halfSize,
                      {shape.radius, shape.border}, toBytes(shape.borderColor)};
    };
    // A fan of n points gives n - 2 triangles sharing its first point, so a quad takes six
    // vertices and fewer than three points add nothing.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        vertices_.insert(vertices_.end(), {vertexAt(fan[0]), vertexAt(fan[i]), vertexAt(fan[i + 1])});
    commands_.back().count = static_cast<GLsizei>(vertices_.size()) - commands_.back().first;
}

void UiRenderer::addQuad(glm::vec2 low, glm::vec2 high, glm::vec2 uvLow, glm::vec2 uvHigh, glm::vec4 color,
                         const Shape& shape) {
    addFan({low, {high.x, low.y}, high, {low.x, high.y}}, Rect{low.x, low.y, high.x - low.x, high.y - low.y},
           {uvLow.x, uvLow.y, uvHigh.x, uvHigh.y}, color, shape);
}

void UiRenderer::rect(const Rect& r, const RectStyle& style) {
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    // The white texture leaves the colour to the fill, so its uvs can all point at the middle.
    useTexture(textures_.glName(white_), false);
    Shape shape;
    shape.centre = r.centre();
    shape.halfSize = r.size() * 0.5f;
    // The radius cannot exceed half the shorter side, or the corner arcs would overlap: a 100 by
    // 40 box asking for 30 gets 20.
    shape.radius = std::clamp(style.cornerRadius, 0.0f, std::min(shape.halfSize.x, shape.halfSize.y));
    // The shader draws the border inside the edge. With a width of 3, a pixel 2 inside has a fill
    // weight of 0 and shows the border, while one 5 inside shows the fill.
    shape.border = std::max(style.borderWidth, 0.0f);
    shape.borderColor = style.borderColor;
    // One pixel of margin leaves room for the anti-aliased edge.
    addQuad(r.min() - 1.0f, r.max() + 1.0f, glm::vec2(0.5f), glm::vec2(0.5f), style.fill, shape);
}

void UiRenderer::image(const Rect& r, const ImageStyle& style) {
    GLuint texture = textures_.glName(style.texture);
    // An unknown handle falls back to white, so the tint shows as a flat colour.
    useTexture(texture ? texture : textures_.glName(white_), false);
    Shape shape;
    // The shape is filled in just for rounded corners; the shader applies its edge distance where
    // the half size is above zero.
    if (style.cornerRadius > 0.0f) {
        shape.centre = r.centre();
        shape.halfSize = r.size() * 0.5f;
        shape.radius = std::min({style.cornerRadius, shape.halfSize.x, shape.halfSize.y});
    }
    addFan(style.fill.fan(r), r, style.uvRect, style.tint, shape);
}

void UiRenderer::addGlyphs(const std::vector<TextLayout::PlacedGlyph>& glyphs, int size, int outline,
                           glm::vec4 color, glm::vec2 offset) {
    for (const TextLayout::PlacedGlyph& placed : glyphs) {
        const FontAtlas::Glyph& glyph = atlas_.glyph(placed.codepoint, size, outline);
        // Glyphs without pixels, such as spaces, need no quad; their advance is already in the
        // next pen position.
        if (glyph.size.x == 0 || glyph.size.y == 0)
            continue;
        // The bearing leads from the pen to the bitmap's top-left corner. A pen at (100, 50),
        // bearing (1, 12) and size 8 by 14 give a quad from (101, 48) to (109, 62). Rounding keeps
        // texels on whole pixels.
        glm::vec2 topLeft = glm::round(placed.pen + offset) + glm::vec2(glyph.bearing);
        glm::vec2 low(topLeft.x, topLeft.y - static_cast<float>(glyph.size.y));
        glm::vec2 high(topLeft.x + static_cast<float>(glyph.size.x), topLeft.y);
        // Atlas rows run top-down, screen rows bottom-up.
        glm::vec2 uvLow(glyph.atlasPos.x, glyph.atlasPos.y + glyph.size.y);
        // These stay in texels because later text may still change the atlas size; end divides by
        // the final one.
        glm::vec2 uvHigh(glyph.atlasPos.x + glyph.size.x, glyph.atlasPos.y);
        addQuad(low, high, uvLow, uvHigh, color, Shape{});
    }
}

void UiRenderer::text(const Rect& r, std::string_view utf8, const TextStyle& style) {
    if (utf8.empty())
        return;
    // A width of zero turns wrapping off, leaving newlines as the line breaks.
    TextLayout layout(atlas_, utf8, style.size, style.wrap ? r.width : 0.0f, style.lineSpacing);
    std::vector<TextLayout::PlacedGlyph> glyphs = layout.place(r, style.horizontal, style.vertical);
    // All passes go into one command, and its triangles blend in order: shadow, then outline, then
    // the fill on top.
    useTexture(atlasTexture_, true);
    if (style.shadowOffset != glm::vec2(0.0f) && style.shadowColor.a > 0.0f)
        addGlyphs(glyphs, style.size, style.outlineWidth, style.shadowColor, style.shadowOffset);
    if (style.outlineWidth > 0)
        addGlyphs(glyphs, style.size, style.outlineWidth, style.outlineColor, glm::vec2(0.0f));
    addGlyphs(glyphs, style.size, 0, style.color, glm::vec2(0.0f));
}

void UiRenderer::icon(const Rect& r, char32_t codepoint, const TextStyle& style) {
    // The atlas was built with the icon font beside the text font, so an icon is laid out as a
    // one-character text.
    text(r, encodeUtf8(codepoint), style);
}

glm::vec2 UiRenderer::measureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
    // style.wrap is not consulted here; maxWidth alone decides whether lines wrap.
    return TextLayout(atlas_, utf8, style.size, maxWidth, style.lineSpacing).size();
}

void UiRenderer::pushClip(const Rect& r) {
    glm::ivec4 clip = toPixels(r);
    // A nested clip is cut down to the one around it: 80 to 150 inside 0 to 100 leaves 80 to 100.
    // Clips that do not meet get a size of zero, which hides what is drawn in them.
    if (!clips_.empty()) {
        const glm::ivec4& outer = clips_.back();
        glm::ivec2 low = glm::max(glm::ivec2(clip.x, clip.y), glm::ivec2(outer.x, outer.y));
        glm::ivec2 high = glm::min(glm::ivec2(clip.x + clip.z, clip.y + clip.w),
                                   glm::ivec2(outer.x + outer.z, outer.y + outer.w));
        clip = {low.x, low.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0)};
    }
    clips_.push_back(clip);
}

void UiRenderer::pushRotation(glm::vec2 centre, float radians) {
    // The sine and cosine are worked out once here because addFan needs them for each vertex.
    rotations_.push_back({centre, std::cos(radians), std::sin(radians)});
}

void UiRenderer::popRotation() {
    if (!rotations_.empty()) rotations_.pop_back();
}

void UiRenderer::popClip() {
    if (!clips_.empty())
        clips_.pop_back();
}

void UiRenderer::uploadAtlas() {
    // The revision tells whether the atlas changed since the last upload, so frames without new
    // glyphs skip the copy.
    if (atlas_.revision() == atlasUploadedRevision_)
        return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Atlas rows hold one byte per pixel; GL's default alignment of 4 would skew widths that are
    // not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glm::ivec2 size = atlas_.size();
    // A changed size needs new storage; otherwise the pixels are rewritten in place.
    if (size != atlasUploadedSize_)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, atlas_.pixels().data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE, atlas_.pixels().data());
    atlasUploadedSize_ = size;
    atlasUploadedRevision_ = atlas_.revision();
}

void UiRenderer::end() {
    if (vertices_.empty() || screen_.x <= 0 || screen_.y <= 0)
        return;
    // Done after all drawing calls, so glyphs first used this frame are in the texture before it
    // is sampled.
    uploadAtlas();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen_.x, screen_.y);
    // Without depth testing the order of the calls decides what is on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: half-clear over 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uScreen", glm::vec2(screen_));
    program_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (const Command& command : commands_) {
        if (command.count == 0)
            continue;
        if (command.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(command.clip->x, command.clip->y, command.clip->z, command.clip->w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // In an atlas 512 wide, texel 128 becomes u = 0.25.
        program_.set("uUvScale", command.atlas ? 1.0f / glm::vec2(atlas_.size()) : glm::vec2(1.0f));
        glBindTexture(GL_TEXTURE_2D, command.texture);
        glDrawArrays(GL_TRIANGLES, command.first, command.count);
    }
    // Later drawing gets scissoring and blending off and depth testing back on.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    // Emptying the lists makes a second end without new shapes draw nothing.
    vertices_.clear();
    commands_.clear();
}

} // namespace pr
