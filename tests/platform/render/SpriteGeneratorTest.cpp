/*
 * Samples alpha at a few telling points of 64-pixel sprites instead of comparing whole images,
 * then checks how images fail to load or save and how they are halved. The halving tests write the
 * column number into red, so an averaged value shows which source columns went into it.
 */
#include "platform/render/SpriteGenerator.h"

#include <gtest/gtest.h>

namespace {

int alphaAt(const pr::Image& image, float u, float v) { // v = 0 at the top row
    // Scaling by size minus one keeps u = 1 on the last pixel. The cast cuts the fraction off: at
    // 64 pixels, 0.5 gives 31 and 0.04 gives 2.
    return image.pixel(static_cast<int>(u * (image.width() - 1)), static_cast<int>(v * (image.height() - 1))).a;
}

TEST(SpriteGeneratorTest, ShapesHaveTheirForm) {
    pr::Image circle = pr::SpriteGenerator::make(pr::SpriteShape::Circle, 64);
    EXPECT_EQ(alphaAt(circle, 0.5f, 0.5f), 255);
    EXPECT_EQ(alphaAt(circle, 0.0f, 0.0f), 0);

    pr::Image ring = pr::SpriteGenerator::make(pr::SpriteShape::Ring, 64);
    EXPECT_EQ(alphaAt(ring, 0.5f, 0.5f), 0);
    EXPECT_GT(alphaAt(ring, 0.5f, 0.04f), 200);

    pr::Image box = pr::SpriteGenerator::make(pr::SpriteShape::RoundedBox, 64);
    EXPECT_EQ(alphaAt(box, 0.0f, 0.0f), 0);
    EXPECT_EQ(alphaAt(box, 0.5f, 0.05f), 255);

    pr::Image dot = pr::SpriteGenerator::make(pr::SpriteShape::SoftDot, 64);
    EXPECT_GT(alphaAt(dot, 0.5f, 0.5f), 240);
    EXPECT_LT(alphaAt(dot, 0.5f, 0.25f), 200);
    EXPECT_EQ(alphaAt(dot, 0.5f, 0.0f), 0);

    pr::Image gradient = pr::SpriteGenerator::make(pr::SpriteShape::Gradient, 64);
    EXPECT_GT(alphaAt(gradient, 0.5f, 1.0f), 250);
    EXPECT_LT(alphaAt(gradient, 0.5f, 0.0f), 5);
    EXPECT_EQ(gradient.pixel(3, 10).r, 255) << "white, so a tint colours it";
}

TEST(ImageTest, MissingFileIsAClearError) {
    EXPECT_THROW(pr::Image::load("/nonexistent/picture.png"), std::runtime_error);
    EXPECT_FALSE(pr::Image().savePng("/tmp/never-written.png"));
}

// Mipmap levels: sizes halve down to 1x1 and each pixel averages what it covers.
TEST(ImageTest, HalvedAveragesWhatEachPixelCovers) {
    struct Case {
        int width, height, halfWidth, halfHeight;
    };
    // An odd side rounds down, so 5x3 becomes 2x1, and a side of 1 stays 1.
    for (const Case c : {Case{4, 4, 2, 2}, Case{5, 3, 2, 1}, Case{1, 6, 1, 3}, Case{1, 1, 1, 1}}) {
        pr::Image image(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) image.setPixel(x, y, {static_cast<std::uint8_t>(x * 40), 0, 0, 255});
        const pr::Image half = image.halved();
        ASSERT_EQ(half.width(), c.halfWidth) << c.width << "x" << c.height;
        ASSERT_EQ(half.height(), c.halfHeight) << c.width << "x" << c.height;
        EXPECT_EQ(half.pixel(0, 0).a, 255);
    }
    pr::Image stripes(5, 2);
    for (int x = 0; x < 5; ++x) {
        stripes.setPixel(x, 0, {static_cast<std::uint8_t>(x * 40), 10, 0, 255});
        stripes.setPixel(x, 1, {static_cast<std::uint8_t>(x * 40), 30, 0, 0});
    }
    const pr::Image half = stripes.halved();
    // Red is (0 + 40) / 2 = 20 and alpha is 255 / 2 = 127.5, rounded up to 128. Green is (10 + 30)
    // / 2 = 20, so the transparent row counts in full: channels are averaged without weighting by
    // alpha.
    EXPECT_EQ(half.pixel(0, 0), glm::u8vec4(20, 20, 0, 128)) << "columns 0-1, both rows";
    // Red is (80 + 120 + 160) / 3 = 120.
    EXPECT_EQ(half.pixel(1, 0), glm::u8vec4(120, 20, 0, 128)) << "the odd last column joins columns 2-3";
}

} // namespace
