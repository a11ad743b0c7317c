/*
 * Follows text from bytes to placed glyphs: UTF-8 decoding, rasterising into a font atlas,
 * breaking into lines and aligning the lines in a rectangle. The layout tests measure with real
 * fonts, so they derive most limits from a measured width instead of fixed pixel counts. One atlas
 * serves the whole suite and keeps its glyphs from test to test; the growth test makes its own
 * small one.
 */
#include "platform/render/TextLayout.h"
#include "platform/render/UiRenderer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class TextLayoutTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        pr::UiFonts fonts;
        atlas_ = new pr::FontAtlas({fonts.text, fonts.icons});
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    static pr::FontAtlas* atlas_;
};
pr::FontAtlas* TextLayoutTest::atlas_ = nullptr;

TEST(Utf8Test, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(pr::decodeUtf8("A关卡\xEF\x80\x80"), U"A关卡\uF000");
    // The literal is split because a b straight after \xFF would be read as another hex digit.
    // Each broken byte gets its own replacement: one for FF and two for the sequence E5 85, which
    // lacks its third byte.
    EXPECT_EQ(pr::decodeUtf8("a\xFF" "b\xE5\x85"), U"a\uFFFDb\uFFFD\uFFFD");
    // These characters take 1, 2, 3, 3 and 4 bytes, so each encoded length makes the round trip.
    for (char32_t c : {U'A', U'é', U'关', U'\uF005', U'\U0001F600'})
        EXPECT_EQ(pr::decodeUtf8(pr::encodeUtf8(c)), std::u32string(1, c));
}

TEST_F(TextLayoutTest, ChineseAndIconsRasterise) {
    for (char32_t c : {U'关', U'卡', U'A', U'\uF017'}) {
        const pr::FontAtlas::Glyph& glyph = atlas_->glyph(c, 32);
        EXPECT_GT(glyph.size.x, 8) << static_cast<int>(c);
        EXPECT_GT(glyph.advance, 8.0f);
    }
    const pr::FontAtlas::Glyph& outlined = atlas_->glyph(U'关', 32, 2);
    // The same character and size with an outline must be a separate glyph. An outline of 2 could
    // add up to 4 pixels of width, and the check accepts 3.
    EXPECT_GE(outlined.size.x, atlas_->glyph(U'关', 32).size.x + 3);
}

TEST_F(TextLayoutTest, AtlasGrowsAndKeepsEarlierGlyphs) {
    pr::FontAtlas small({pr::UiFonts{}.text}, 128, 64);
    // Held by value, so it keeps the position from before the atlas grew.
    const pr::FontAtlas::Glyph first = small.glyph(U'关', 40);
    auto pixelsOf = [&](const pr::FontAtlas::Glyph& glyph) {
        std::vector<std::uint8_t> out;
        for (int row = 0; row < glyph.size.y; ++row) {
            // The atlas has one byte per pixel, row after row. The width is read at each call, so
            // the same lambda works before and after growth.
            auto start = small.pixels().begin() + (glyph.atlasPos.y + row) * small.size().x + glyph.atlasPos.x;
            out.insert(out.end(), start, start + glyph.size.x);
        }
        return out;
    };
    std::vector<std::uint8_t> before = pixelsOf(first);
    // Forty more glyphs at size 40 can't fit in 128x64, so the atlas has to grow. The first
    // character is not among them.
    for (char32_t c = U'一'; c < U'一' + 40; ++c)
        small.glyph(c, 40);
    EXPECT_GT(small.size().y, 64);
    const pr::FontAtlas::Glyph& again = small.glyph(U'关', 40);
    EXPECT_EQ(again.atlasPos, first.atlasPos);
    EXPECT_EQ(pixelsOf(again), before);
}

TEST_F(TextLayoutTest, MissingFontIsAClearError) {
    try {
        pr::FontAtlas broken({{"/nonexistent/font.ttf", 0}});
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/font.ttf"), std::string::npos);
    }
}

TEST_F(TextLayoutTest, WrapsLatinAtSpacesAndChineseAnywhere) {
    pr::TextLayout unwrapped(*atlas_, "one two three four", 20);
    ASSERT_EQ(unwrapped.lines().size(), 1u);
    float full = unwrapped.size().x;

    pr::TextLayout latin(*atlas_, "one two three four", 20, full * 0.6f);
    ASSERT_EQ(latin.lines().size(), 2u);
    for (const auto& line : latin.lines())
        EXPECT_LE(line.width, full * 0.6f);
    // Line bounds count characters: "one two " takes 0 to 7, so the space at the break belongs to
    // neither the second line nor its start.
    EXPECT_EQ(latin.lines()[1].begin, 8u) << "second line starts at \"three\"";

    pr::TextLayout chinese(*atlas_, "警察局今天开始新的关卡", 20, 70.0f);
    EXPECT_GE(chinese.lines().size(), 3u);
    for (const auto& line : chinese.lines())
        EXPECT_LE(line.width, 70.0f);

    // The limit fits the four characters but not the full stop. Breaking just before it would
    // leave a line of one, so the last character moves down with it and the final line has two.
    pr::TextLayout punctuation(*atlas_, "关卡关卡。", 20, pr::TextLayout(*atlas_, "关卡关卡", 20).size().x + 1.0f);
    EXPECT_EQ(punctuation.lines().back().end - punctuation.lines().back().begin, 2u)
        << "closing punctuation stays with the character before it";

    // The empty line between the two newlines counts as well, which makes four.
    pr::TextLayout breaks(*atlas_, "a\nb\n\nc", 20);
    EXPECT_EQ(breaks.lines().size(), 4u);
}

TEST_F(TextLayoutTest, PlacesLinesByAlignment) {
    // Spans x from 100 to 400 and y from 200 to 320. Y grows upwards, so the top line has the
    // largest pen y.
    const pr::Rect rect{100, 200, 300, 120};
    pr::TextLayout layout(*atlas_, "关卡 01", 24);
    float width = layout.size().x;
    auto firstPen = [&](pr::HAlign h, pr::VAlign v) { return layout.place(rect, h, v).front().pen; };
    EXPECT_NEAR(firstPen(pr::HAlign::Left, pr::VAlign::Top).x, 100.0f, 0.5f);
    EXPECT_NEAR(firstPen(pr::HAlign::Centre, pr::VAlign::Top).x, 100.0f + (300.0f - width) / 2, 0.5f);
    EXPECT_NEAR(firstPen(pr::HAlign::Right, pr::VAlign::Top).x, 400.0f - width, 0.5f);
    float top = firstPen(pr::HAlign::Left, pr::VAlign::Top).y;
    float middle = firstPen(pr::HAlign::Left, pr::VAlign::Middle).y;
    float bottom = firstPen(pr::HAlign::Left, pr::VAlign::Bottom).y;
    EXPECT_GT(top, middle);
    EXPECT_GT(middle, bottom);
    EXPECT_LT(top, 320.0f);
    EXPECT_GT(bottom, 200.0f);
    // Middle lies halfway between the other two, so both gaps are equal.
    EXPECT_NEAR(top - middle, middle - bottom, 1.0f);
}

} // namespace
