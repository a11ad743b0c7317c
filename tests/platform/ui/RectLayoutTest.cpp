/*
 * Checks how anchors, pivots, offsets and transforms become screen rectangles, and how a canvas
 * picks its scale from the screen size. The fixture adds a canvas to a loaded scene and hangs
 * widgets under it; the tests set fields and compare the result with pixels worked out by hand.
 * They step no frame between a change and a reading, so the layout has to answer from the current
 * screen size and fields.
 */
#include "UiTestSupport.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace pr::ui::test {
namespace {

void expectRect(const Rect& got, const Rect& want, const std::string& label) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << label;
    EXPECT_NEAR(got.y, want.y, 0.01f) << label;
    EXPECT_NEAR(got.width, want.width, 0.01f) << label;
    EXPECT_NEAR(got.height, want.height, 0.01f) << label;
}

// Screen coordinates start at the bottom-left corner, so one factor scales positions and sizes
// alike.
Rect scaled(const Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// The world is declared first because the canvas object and its component are created from it.
class RectLayoutTest : public ::testing::Test {
protected:
    UiWorld world{"Empty"};
    SceneObject* canvasObject = world.rt.createObject("Canvas");
    Canvas* canvas = canvasObject->addComponent<Canvas>();

    // sizeDelta is added to the span between the anchors: with equal anchors it is the size
    // itself, with stretched ones the difference from the parent's size.
    RectTransform& widget(SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
        auto* rt = world.rt.createObject("W", parent)->addComponent<RectTransform>();
        rt->anchorMin = anchorMin, rt->anchorMax = anchorMax, rt->pivot = pivot;
        rt->anchoredPosition = position, rt->sizeDelta = size;
        return *rt;
    }
};

TEST_F(RectLayoutTest, AnchorsPivotAndOffsetsPlaceTheRectAtBothScreenSizes) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect reference;  // screen pixels at 1920x1080
    };
    // First row: the anchor is at (960, 540), the offset moves the pivot to (1060, 490), and half
    // the size off that gives (960, 440). The stretched row is 1920 - 40 wide and 1080 - 60 high.
    // With the pivot off centre, x is 960 - 0.25 * 400 = 860 and y is 540 - 0.75 * 200 = 390.
    const Case cases[] = {
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {960, 440, 200, 100}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1880, 1020}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1710, 970, 200, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-100, 80}, {50, 40, 1820, 80}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {400, 200}, {860, 390, 400, 200}},
    };
    std::vector<RectTransform*> widgets;
    for (const Case& c : cases) widgets.push_back(&widget(canvasObject, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size));

    // Both sizes are 16:9, so the width and height ratios agree (1280 / 1920 = 720 / 1080) and the
    // match mode has no say here.
    for (const auto& [w, h, scale] : {std::tuple{1920, 1080, 1.0f}, std::tuple{1280, 720, 2.0f / 3.0f}}) {
        world.input.setScreenSize(w, h);
        EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-5f);
        for (size_t i = 0; i < std::size(cases); ++i)
            expectRect(widgets[i]->screenRect(), scaled(cases[i].reference, scale),
                       std::string(cases[i].name) + " at " + std::to_string(w));
    }
}

TEST_F(RectLayoutTest, ScaleBlendsWidthAndHeightRatiosGeometrically) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // 2560x1080 has the ratios 4/3 and 1; halfway is their geometric mean, about 1.155, where a
    // plain average would give 1.167. Upright, 0.5625 and 1.778 multiply to 1, so the scale is
    // exactly 1.
    for (const Case& c : {Case{2560, 1080, 0.0f, 4.0f / 3.0f}, Case{2560, 1080, 1.0f, 1.0f},
                          Case{2560, 1080, 0.5f, std::sqrt(4.0f / 3.0f)}, Case{1080, 1920, 0.5f, 1.0f}}) {
        world.input.setScreenSize(c.width, c.height);
        canvas->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        // The canvas always covers the screen.
        expectRect(RectTransform::frameOf(*canvasObject).screenBounds(), {0, 0, float(c.width), float(c.height)}, "canvas");
    }
}

// Expand: the whole reference area fits, from 4:3 to 21:9 and upright.
TEST_F(RectLayoutTest, ExpandFitsTheWholeReferenceAreaOnAnyShape) {
    struct Case {
        int width, height;
        float scale;
    };
    // The smaller of the two ratios wins: 1024x768 gives 0.533 and 0.711, so the scale is 0.533
    // and the canvas measures 1920 by 1440 units. The match mode is left alone, which makes this a
    // check of the canvas's default.
    for (const Case& c : {Case{1024, 768, 1024.0f / 1920}, Case{1560, 720, 720.0f / 1080}, Case{2520, 1080, 1.0f},
                          Case{1080, 1920, 1080.0f / 1920}}) {
        world.input.setScreenSize(c.width, c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
        const Rect frame = RectTransform::frameOf(*canvasObject).rect;
        EXPECT_GE(frame.width, 1920 - 1e-2f) << c.width << "x" << c.height;
        EXPECT_GE(frame.height, 1080 - 1e-2f) << c.width << "x" << c.height;
    }
}

TEST_F(RectLayoutTest, NestedRectsAndOffsetSettersKeepTheOtherEdge) {
    RectTransform& parent = widget(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform& leftHalf = widget(&parent.object(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    expectRect(leftHalf.screenRect(), {760, 440, 200, 200}, "left half");
    EXPECT_NEAR(leftHalf.rect().x, -100.0f, 1e-4f);  // local rect is about the pivot

    // The pivot is off centre on purpose: moving one edge changes both the size and the pivot's
    // place, and a setter that adjusted just one of them would shift the opposite edge.
    RectTransform& box = widget(&parent.object(), {0, 0}, {1, 1}, {0.2f, 0.7f}, {0, 0}, {0, 0});
    box.setOffsetMin({10, 20});
    box.setOffsetMax({-30, -40});
    expectRect(box.screenRect(), {770, 460, 360, 140}, "after both offsets");
    box.setOffsetMin({0, 0});
    expectRect(box.screenRect(), {760, 440, 370, 160}, "max edge kept");
    EXPECT_NEAR(box.offsetMax().x, -30.0f, 1e-4f);
    EXPECT_NEAR(box.offsetMax().y, -40.0f, 1e-4f);
}

TEST_F(RectLayoutTest, TransformPositionScaleAndRotationApplyAboutThePivot) {
    RectTransform& panel = widget(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    RectTransform& child = widget(&panel.object(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    Transform& tf = panel.transform();

    // Unscaled, the panel spans (860, 490) to (1060, 590). Doubling about its centre carries its
    // top-right corner, where the child sits, from (1060, 590) to (1160, 640).
    tf.setLocalScale({2, 2, 1});
    expectRect(panel.screenRect(), {760, 440, 400, 200}, "scaled panel");
    expectRect(child.screenRect(), {1140, 620, 40, 40}, "child scales with it");

    tf.setLocalScale({1, 1, 1});
    tf.setLocalEulerAngles({0, 0, 90});
    expectRect(panel.screenRect(), {910, 440, 100, 200}, "quarter turn");
    // This point lies above the unturned panel, whose top is at 590, so a hit test that ignored
    // the rotation would miss it.
    EXPECT_TRUE(panel.containsScreenPoint({960, 630}));
    EXPECT_FALSE(panel.containsScreenPoint({1050, 540}));  // inside the unturned rect only

    tf.setLocalEulerAngles({0, 0, 0});
    tf.setLocalPosition({30, -20, 0});
    expectRect(panel.screenRect(), {890, 470, 200, 100}, "moved by the transform");

    // A zero scale cannot be inverted to map a screen point back. The point tested is the pivot
    // itself, and even there the answer has to be a miss.
    tf.setLocalScale({0, 0, 1});
    EXPECT_FALSE(panel.containsScreenPoint({990, 520}));
}

} // namespace
} // namespace pr::ui::test
