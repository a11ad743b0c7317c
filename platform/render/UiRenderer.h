#pragma once
// The 2D pass drawn over the 3D views: rounded rectangles, images (plain,
// tinted, partly filled), UTF-8 text and Font Awesome icons. Coordinates are
// drawable pixels from the bottom-left corner; things draw in the order they
// were submitted, between begin() and end().
#include "platform/render/FontAtlas.h"
#include "platform/render/GlProgram.h"
#include "platform/render/ImageFill.h"
#include "platform/render/Rect.h"
#include "platform/render/SpriteGenerator.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureStore.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace pr {

struct UiFonts {
    FontFace text{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0};
    FontFace icons{"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", 0};
};

struct RectStyle {
    glm::vec4 fill{1.0f};
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f; // drawn inside the rect
    glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 1.0f};
};

struct ImageStyle {
    TextureHandle texture{};             // none: plain white, so the tint alone shows
    glm::vec4 tint{1.0f};
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f}; // u0, v0, u1, v1 with (0, 0) at the bottom-left
    ImageFill fill{};
    float cornerRadius = 0.0f; // pixels; rounds the picture's corners off, half the size makes it round
};

struct TextStyle {
    int size = 28; // pixels
    glm::vec4 color{1.0f};
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool wrap = false; // break lines at the rect's width
    float lineSpacing = 1.0f;
    int outlineWidth = 0; // pixels; 0 for none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f}; // pixels; zero for no drop shadow
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.55f};
};

class UiRenderer {
public:
    // Throws std::runtime_error when a font cannot be opened or a shader does not build.
    explicit UiRenderer(TextureStore& textures, const UiFonts& fonts = {});
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void begin(glm::ivec2 drawableSize);
    void end(); // draws everything submitted since begin()

    void rect(const Rect& rect, const RectStyle& style);
    void image(const Rect& rect, const ImageStyle& style);
    void text(const Rect& rect, std::string_view utf8, const TextStyle& style);
    void icon(const Rect& rect, char32_t codepoint, const TextStyle& style);
    // Size the text takes; maxWidth > 0 wraps it at that width.
    glm::vec2 measureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0.0f);

    // Clips later drawing to the rect (intersected with any enclosing clip).
    void pushClip(const Rect& rect);
    void popClip();
    // Everything drawn until the matching pop turns by `radians`
    // (anticlockwise) about `centre`: rotated widgets such as a dial's hand.
    void pushRotation(glm::vec2 centre, float radians);
    void popRotation();

    TextureHandle sprite(SpriteShape shape) const { return sprites_[static_cast<std::size_t>(shape)]; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::u8vec4 color;
        glm::vec2 local;        // position relative to the shape's centre
        glm::vec2 halfSize;     // zero: no rounded-rect shape
        glm::vec2 radiusBorder; // corner radius, border width
        glm::u8vec4 borderColor;
    };
    struct Shape {
        glm::vec2 centre{0.0f};
        glm::vec2 halfSize{0.0f};
        float radius = 0.0f;
        float border = 0.0f;
        glm::vec4 borderColor{0.0f};
    };
    struct Command {
        GLuint texture;
        bool atlas; // uvs in atlas texels, scaled when drawn because the atlas may grow
        std::optional<glm::ivec4> clip;
        GLsizei first;
        GLsizei count;
    };
    void useTexture(GLuint texture, bool atlas);
    void addFan(const std::vector<glm::vec2>& fan, const Rect& uvSpace, glm::vec4 uvRect, glm::vec4 color,
                const Shape& shape);
    void addQuad(glm::vec2 low, glm::vec2 high, glm::vec2 uvLow, glm::vec2 uvHigh, glm::vec4 color,
                 const Shape& shape);
    void addGlyphs(const std::vector<TextLayout::PlacedGlyph>& glyphs, int size, int outline, glm::vec4 color,
                   glm::vec2 offset);
    void uploadAtlas();

    TextureStore& textures_;
    FontAtlas atlas_;
    GlProgram program_;
    std::array<TextureHandle, 5> sprites_;
    TextureHandle white_;
    GLuint atlasTexture_ = 0;
    glm::ivec2 atlasUploadedSize_{0};
    std::uint64_t atlasUploadedRevision_ = 0;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    glm::ivec2 screen_{0};
    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
    std::vector<glm::ivec4> clips_;
    struct Rotation {
        glm::vec2 centre;
        float cos, sin;
    };
    std::vector<Rotation> rotations_;
};

} // namespace pr
