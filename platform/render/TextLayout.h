#pragma once
// Breaks UTF-8 text into lines and places its glyphs inside a rectangle.
// Latin text wraps at spaces; Chinese text may wrap between any two
// characters, except before closing punctuation.
#include "platform/render/FontAtlas.h"
#include "platform/render/Rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace pr {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

// Invalid bytes decode to U+FFFD, so bad input still shows something.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t codepoint);

class TextLayout {
public:
    struct Line {
        std::size_t begin = 0; // codepoint range [begin, end)
        std::size_t end = 0;
        float width = 0.0f;
    };
    struct PlacedGlyph {
        char32_t codepoint;
        glm::vec2 pen; // baseline position of the glyph's origin, in pixels, y up
    };

    // maxWidth <= 0 keeps each paragraph on one line.
    TextLayout(FontAtlas& atlas, std::string_view utf8, int pixelSize, float maxWidth = 0.0f,
               float lineSpacing = 1.0f);

    // Width of the widest line and height of the block of lines.
    glm::vec2 size() const;
    const std::vector<Line>& lines() const { return lines_; }
    std::vector<PlacedGlyph> place(const Rect& rect, HAlign horizontal, VAlign vertical) const;

private:
    void breakLines(float maxWidth);
    float advance(std::size_t index) const;
    float widthOf(std::size_t begin, std::size_t end) const;
    void addLine(std::size_t begin, std::size_t end);

    FontAtlas& atlas_;
    std::u32string text_;
    int pixelSize_;
    FontAtlas::Metrics metrics_;
    float lineAdvance_;
    std::vector<Line> lines_;
};

} // namespace pr
