#include "platform/render/SpriteGenerator.h"

#include <gtest/gtest.h>

namespace {

int alphaAt(const pr::Image& image, float u, float v) { // v = 0 at the top row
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

} // namespace
