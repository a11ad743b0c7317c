/*
 * Decodes UTF-8 into code points, splits them greedily into lines and gives the glyphs pen
 * positions. The constructor does all the breaking, with widths taken from the font atlas, and
 * stores lines as index ranges into the decoded text. Measuring and placing then just walk those
 * ranges, so one layout can be placed in several rectangles. The atlas is held by reference and
 * must outlive the layout.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace pr {
namespace {

// Spans the CJK radicals up to the fullwidth forms, with kana, common ideographs and Hangul
// syllables between; ideographs above U+FFFF are not counted.
bool isWideScript(char32_t c) { return c >= 0x2E80 && c < 0xFFF0; }

bool isClosingPunctuation(char32_t c) {
    static constexpr std::u32string_view closing = U"，。、；：！？）」』】》〉…·,.;:!?)]}%";
    return closing.find(c) != std::u32string_view::npos;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 110 starts two bytes, 1110 three and 11110
        // four. Zero marks a byte that cannot start a character.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t cp = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Moving on by a single byte lets decoding resume at the next lead byte: E4 BD
            // followed by A gives two replacement characters, then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    if (cp > 0x10FFFF) cp = U'\uFFFD';
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

TextLayout::TextLayout(FontAtlas& atlas, std::string_view utf8, int pixelSize, float maxWidth, float lineSpacing)
    : atlas_(atlas), text_(decodeUtf8(utf8)), pixelSize_(pixelSize), metrics_(atlas.metrics(pixelSize)),
      lineAdvance_(metrics_.lineHeight * lineSpacing) {
    breakLines(maxWidth);
}

float TextLayout::advance(std::size_t index) const {
    return atlas_.glyph(text_[index], pixelSize_).advance;
}

float TextLayout::widthOf(std::size_t begin, std::size_t end) const {
    while (end > begin && isSpace(text_[end - 1]))
        --end; // trailing spaces take no room at a line end
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i)
        width += advance(i);
    return width;
}

void TextLayout::addLine(std::size_t begin, std::size_t end) {
    lines_.push_back({begin, end, widthOf(begin, end)});
}

// lastBreak is the index just after the latest spot where the current line may end, and equals
// start while there is none.
void TextLayout::breakLines(float maxWidth) {
    const bool wrap = maxWidth > 0.0f;
    std::size_t start = 0, lastBreak = 0;
    float width = 0.0f;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == U'\n') {
            addLine(start, i);
            // The newline belongs to neither line, and two in a row give an empty line.
            start = lastBreak = i + 1;
            width = 0.0f;
            continue;
        }
        float step = advance(i);
        // Spaces may hang over the edge without wrapping. The i > start test gives a line at least
        // one character, even when maxWidth is narrower than a glyph.
        if (wrap && i > start && !isSpace(text_[i]) && width + step > maxWidth) {
            // With 10-pixel glyphs and a maxWidth of 50, "ab cdefg" overflows at e: the line ends
            // after the space, and c and d carry 20 pixels to the next. A word with no break point
            // is cut at i.
            std::size_t end = lastBreak > start ? lastBreak : i;
            addLine(start, end);
            start = end;
            while (start < i && isSpace(text_[start]))
                ++start;
            width = widthOf(start, i);
        }
        width += step;
        char32_t next = i + 1 < text_.size() ? text_[i + 1] : U'\0';
        if (isSpace(text_[i]) || ((isWideScript(text_[i]) || isWideScript(next)) && !isClosingPunctuation(next)))
            lastBreak = i + 1;
    }
    // Added even when empty, so there is at least one line, which size() relies on when it
    // subtracts one.
    addLine(start, text_.size());
}

glm::vec2 TextLayout::size() const {
    float widest = 0.0f;
    for (const Line& line : lines_)
        widest = std::max(widest, line.width);
    // Three lines with an advance of 20, ascender 15 and descender -5 stand 2 * 20 + 15 + 5 = 60
    // high.
    float height = static_cast<float>(lines_.size() - 1) * lineAdvance_ + metrics_.ascender - metrics_.descender;
    return {widest, height};
}

std::vector<TextLayout::PlacedGlyph> TextLayout::place(const Rect& rect, HAlign horizontal, VAlign vertical) const {
    const float blockHeight = size().y;
    // Negative for a block taller than the rectangle: Middle then overflows equally at both ends,
    // Bottom at the top.
    float topGap = 0.0f;
    if (vertical == VAlign::Middle) topGap = (rect.height - blockHeight) * 0.5f;
    if (vertical == VAlign::Bottom) topGap = rect.height - blockHeight;
    // Whole pixels keep the rasterised glyphs crisp.
    float baseline = std::round(rect.y + rect.height - topGap - metrics_.ascender);

    std::vector<PlacedGlyph> placed;
    placed.reserve(text_.size());
    for (const Line& line : lines_) {
        float x = rect.x;
        if (horizontal == HAlign::Centre) x += (rect.width - line.width) * 0.5f;
        if (horizontal == HAlign::Right) x += rect.width - line.width;
        x = std::round(x);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            placed.push_back({text_[i], {x, baseline}});
            x += advance(i);
        }
        // Rounding the step keeps later baselines on whole pixels too.
        baseline -= std::round(lineAdvance_);
    }
    return placed;
}

} // namespace pr
