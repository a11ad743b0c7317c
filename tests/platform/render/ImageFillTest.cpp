/*
 * Checks the polygon that an image fill produces for a rectangle by its area, bounds and centroid,
 * so the exact vertices may change freely. Two helpers split the fan into triangles around its
 * first point, and a table of cases feeds one parameterised test. Fills that show nothing have a
 * test of their own. In the table y grows upwards: a fill from the bottom has its centroid below
 * the centre.
 */
#include "platform/render/ImageFill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Adds half the absolute cross product of each triangle, so winding does not matter. Fewer than
// three points give 0, and writing the bound as i + 1 < size() avoids unsigned wrap on an empty
// fan.
float fanArea(const std::vector<glm::vec2>& fan) {
    float area = 0.0f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        glm::vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// Averages the triangle centroids weighted by area. The fan must have some area, or the last line
// divides by zero.
glm::vec2 fanCentroid(const std::vector<glm::vec2>& fan) {
    glm::vec2 sum(0.0f);
    float total = 0.0f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        glm::vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        float area = std::abs(a.x * b.y - a.y * b.x) * 0.5f;
        sum += (fan[0] + fan[i] + fan[i + 1]) / 3.0f * area;
        total += area;
    }
    return sum / total;
}

struct FillCase {
    pr::FillMethod method;
    float amount;
    pr::FillOrigin origin;
    bool clockwise;
    // A zero component leaves that axis unchecked.
    glm::vec2 centroidSide; // sign of the shown part's centroid relative to the rect's centre
};

class ImageFillTest : public testing::TestWithParam<FillCase> {};

// A square off the origin. Radial amounts are angles, so they equal area
// shares only at whole octants, which is what the table uses.
TEST_P(ImageFillTest, CoversItsShareOnTheRightSide) {
    const FillCase& c = GetParam();
    const pr::Rect rect{50, 20, 120, 120};
    pr::ImageFill fill{c.method, c.amount, c.origin, c.clockwise};
    std::vector<glm::vec2> fan = fill.fan(rect);
    // Whole ignores the amount: its case passes 0.3 and still expects the full 14400.
    float share = c.method == pr::FillMethod::Whole ? 1.0f : c.amount;
    EXPECT_NEAR(fanArea(fan), rect.width * rect.height * share, 1.0f);
    for (glm::vec2 p : fan) {
        EXPECT_GE(p.x, rect.x - 1e-3f);
        EXPECT_LE(p.x, rect.x + rect.width + 1e-3f);
        EXPECT_GE(p.y, rect.y - 1e-3f);
        EXPECT_LE(p.y, rect.y + rect.height + 1e-3f);
    }
    glm::vec2 offset = fanCentroid(fan) - rect.centre();
    for (int axis = 0; axis < 2; ++axis) {
        if (c.centroidSide[axis] != 0.0f) {
            // Multiplying by the expected sign makes one comparison serve both sides: an offset of
            // -30 with sign -1 gives 30, which is above 1.
            EXPECT_GT(offset[axis] * c.centroidSide[axis], 1.0f) << "axis " << axis;
        }
    }
}

using M = pr::FillMethod;
using O = pr::FillOrigin;
// A radial case can be followed by octants. 0.375 clockwise from the left is three octants, up
// through the top-left corner to the top and on to the top-right corner, so its centroid lies up
// and left.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    testing::Values(FillCase{M::Whole, 0.3f, O::Bottom, true, {0, 0}},
                    FillCase{M::Horizontal, 0.3f, O::Left, true, {-1, 0}},
                    FillCase{M::Horizontal, 0.3f, O::Right, true, {1, 0}},
                    FillCase{M::Vertical, 0.6f, O::Bottom, true, {0, -1}},
                    FillCase{M::Vertical, 0.6f, O::Top, true, {0, 1}},
                    // Clockwise from the bottom the first quarter is the bottom-left.
                    FillCase{M::Radial360, 0.25f, O::Bottom, true, {-1, -1}},
                    FillCase{M::Radial360, 0.25f, O::Bottom, false, {1, -1}},
                    FillCase{M::Radial360, 0.25f, O::Top, true, {1, 1}},
                    FillCase{M::Radial360, 0.5f, O::Right, false, {0, 1}},
                    FillCase{M::Radial360, 0.375f, O::Left, true, {-1, 1}},
                    FillCase{M::Radial360, 0.875f, O::Bottom, false, {1, 1}},
                    FillCase{M::Radial360, 1.0f, O::Bottom, true, {0, 0}}));

TEST(ImageFillEdgeTest, NothingShowsAtZeroOrWithAnEmptyRect) {
    pr::ImageFill radial{pr::FillMethod::Radial360, 0.0f};
    EXPECT_TRUE(radial.fan({0, 0, 10, 10}).empty());
    pr::ImageFill bar{pr::FillMethod::Horizontal, -0.5f};
    EXPECT_TRUE(bar.fan({0, 0, 10, 10}).empty());
    // A rectangle without width may still yield points, so the area is checked here and not
    // emptiness.
    pr::ImageFill half{pr::FillMethod::Radial360, 0.5f};
    EXPECT_EQ(fanArea(half.fan({0, 0, 0, 10})), 0.0f);
}

} // namespace
