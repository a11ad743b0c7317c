#pragma once
// Glyphs rasterised by FreeType on demand into one growing 8-bit coverage
// atlas. Faces are tried in order, so a text face followed by an icon face
// lets icon codepoints appear inside ordinary strings.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace pr {

struct FontFace {
    std::string path;
    int index = 0; // face inside a collection (.ttc)
};

class FontAtlas {
public:
    struct Glyph {
        glm::ivec2 atlasPos{0}; // top-left texel of the bitmap in the atlas
        glm::ivec2 size{0};     // bitmap size in pixels
        glm::ivec2 bearing{0};  // pen to bitmap left edge, baseline to bitmap top (up)
        float advance = 0.0f;   // pen advance in pixels
    };
    struct Metrics {
        float ascender = 0.0f;  // above the baseline, positive
        float descender = 0.0f; // below the baseline, negative
        float lineHeight = 0.0f;
    };

    // Throws std::runtime_error naming a face that cannot be opened.
    explicit FontAtlas(const std::vector<FontFace>& faces, int width = 1024, int height = 512);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // outline > 0 gives the glyph grown by that many pixels, for outlined text.
    const Glyph& glyph(char32_t codepoint, int pixelSize, int outline = 0);
    Metrics metrics(int pixelSize);

    glm::ivec2 size() const { return {width_, height_}; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Changes whenever the pixels change, so a GPU copy knows to refresh.
    std::uint64_t revision() const { return revision_; }

private:
    Glyph rasterise(char32_t codepoint, int pixelSize, int outline);
    glm::ivec2 allocate(glm::ivec2 size);
    void clear();

    FT_LibraryRec_* library_ = nullptr;
    std::vector<FT_FaceRec_*> faces_;
    FT_StrokerRec_* stroker_ = nullptr;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<int, Metrics> metrics_;
    std::vector<std::uint8_t> pixels_;
    int width_;
    int height_;
    int initialHeight_;
    glm::ivec2 cursor_{1, 1};
    int shelfHeight_ = 0;
    std::uint64_t revision_ = 1;
};

} // namespace pr
