// Draws the ui fixture's Draw scene through the UI system under a real
// (Xvfb) display and looks for each widget's colour where it was laid out.
#include "GlDisplay.h"
#include "platform/input/Input.h"
#include "platform/render/Screenshot.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <epoxy/gl.h>
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// 640x360 is a third of the reference size, so the scene's reference
// rectangles divide by three (see Draw.json).
constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Region {
    int x0, y0, x1, y1;  // pixels from the bottom-left, half-open
};

class UiDrawTest : public testing::Test {
protected:
    static void SetUpTestSuite() { gl_.open("ui test", kWidth, kHeight, 4); }
    static void TearDownTestSuite() { gl_.close(); }

    void SetUp() override {
        if (!gl_.isOpen()) GTEST_SKIP() << "no display: " << gl_.skipReason;
        ASSERT_EQ(gl_.window->drawableSize(), glm::ivec2(kWidth, kHeight));
        pr::Input::use(&input_);
        input_.setScreenSize(kWidth, kHeight);
    }
    void TearDown() override { pr::Input::use(nullptr); }

    pr::Image drawScene(const char* scene) {
        pr::Runtime rt(PRECINCT_FIXTURES_DIR "/ui");
        EXPECT_TRUE(rt.scenes().loadBuildList());
        rt.scenes().load(scene);
        rt.frame(0.02f);
        pr::ui::UiSystem::of(rt).setRenderer(gl_.ui.get(), &gl_.renderer->textures());
        gl_.renderer->beginFrame({kWidth, kHeight});
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        rt.frame(0.02f);
        gl_.renderer->endFrame();
        pr::Image shot = pr::Screenshot::capture({kWidth, kHeight});
        pr::ui::UiSystem::of(rt).setRenderer(nullptr, nullptr);
        return shot;
    }


    // Pixels of a kind inside a region and in the rest of the picture.
    static std::pair<int, int> count(const pr::Image& image, const Region& r,
                                     const std::function<bool(glm::ivec4)>& kind) {
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (kind(GlDisplay::at(image, x, y))) (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1 ? inside : outside)++;
        return {inside, outside};
    }

    static inline GlDisplay gl_;
    pr::InputState input_;
};

bool blue(glm::ivec4 p) { return p.b > 180 && p.r < 90 && p.g > 60 && p.g < 140; }
bool white(glm::ivec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool yellow(glm::ivec4 p) { return p.r > 200 && p.g > 160 && p.b < 80; }
bool red(glm::ivec4 p) { return p.r > 180 && p.g < 80 && p.b < 80; }
bool green(glm::ivec4 p) { return p.g > 60 && p.r < 40 && p.b < 40; }

TEST_F(UiDrawTest, PanelTextIconDialAndFadedBoxLandInTheirRectangles) {
    const pr::Image shot = drawScene("Draw");

    // Rounded panel, 40..280 x 80..280 with corners of 30 px.
    auto [panelIn, panelOut] = count(shot, {40, 80, 280, 280}, blue);
    EXPECT_GT(panelIn, 240 * 200 * 9 / 10);
    EXPECT_EQ(panelOut, 0);
    EXPECT_TRUE(blue(GlDisplay::at(shot, 160, 81)));   // middle of the bottom edge
    EXPECT_FALSE(blue(GlDisplay::at(shot, 41, 81)));   // the corner is cut round
    EXPECT_FALSE(blue(GlDisplay::at(shot, 278, 278)));

    // "开始游戏", 32 px glyphs centred in 347..613 x 213..280.
    auto [textIn, textOut] = count(shot, {347, 213, 614, 281}, white);
    EXPECT_GT(textIn, 300);
    EXPECT_EQ(textOut, 0);
    int left = kWidth, right = 0;
    for (int y = 213; y < 281; ++y)
        for (int x = 347; x < 614; ++x)
            if (white(GlDisplay::at(shot, x, y))) left = std::min(left, x), right = std::max(right, x);
    EXPECT_GT(right - left, 4 * 32 * 8 / 10);  // four wide characters, centred
    EXPECT_NEAR((left + right) / 2.0, 480.0, 6.0);

    // Bolt icon in 400..450 x 55..105.
    auto [iconIn, iconOut] = count(shot, {398, 53, 452, 107}, yellow);
    EXPECT_GT(iconIn, 200);
    EXPECT_EQ(iconOut, 0);

    // Dial a quarter full from the top, clockwise: only the upper-right quarter of 510..610 x 30..130.
    auto [dialIn, dialOut] = count(shot, {559, 79, 611, 131}, red);
    EXPECT_GT(dialIn, 1500);
    EXPECT_LT(dialOut, 20);  // edge pixels on the hub lines
    EXPECT_TRUE(red(GlDisplay::at(shot, 585, 105)));
    EXPECT_FALSE(red(GlDisplay::at(shot, 535, 105)));
    EXPECT_FALSE(red(GlDisplay::at(shot, 585, 55)));

    // Half alpha from the canvas group, 110..210 x 20..60.
    const glm::ivec4 faded = GlDisplay::at(shot, 160, 40);
    EXPECT_TRUE(green(faded));
    EXPECT_LT(faded.g, 200);
}

// The player's text size: "开始游戏" grows with it, but only as far as its
// box (347..613 x 213..280) holds it.
TEST_F(UiDrawTest, LargerTextGrowsWithinItsBox) {
    auto widthAt = [&](float textScale) {
        pr::ui::Text::textScale = textScale;
        const pr::Image shot = drawScene("Draw");
        pr::ui::Text::textScale = 1;
        auto [inside, outside] = count(shot, {347, 213, 614, 281}, white);
        EXPECT_EQ(outside, 0) << textScale;
        int left = kWidth, right = 0;
        for (int y = 213; y < 281; ++y)
            for (int x = 347; x < 614; ++x)
                if (white(GlDisplay::at(shot, x, y))) left = std::min(left, x), right = std::max(right, x);
        return right - left;
    };
    const int designed = widthAt(1);
    EXPECT_NEAR(widthAt(1.5f), designed * 1.5, designed * 0.1);
    EXPECT_LE(widthAt(3), 614 - 347);  // three times would not fit: it stops at the box
}

TEST_F(UiDrawTest, TurnedWidgetIsDrawnTurnedAboutItsPivot) {
    const pr::Image shot = drawScene("Turned");
    // 600 x 30 reference units from the centre, turned to point up: 200 x 10 px above (320, 180).
    auto [barIn, barOut] = count(shot, {313, 178, 328, 382}, red);
    EXPECT_GT(barIn, 200 * 10 * 8 / 10);
    EXPECT_LT(barOut, 20);
    EXPECT_FALSE(red(GlDisplay::at(shot, 420, 180)));  // where the upright bar would lie
}

// An opaque plain image over the whole screen hides the 3D views, which
// are then not drawn at all; anything less leaves them drawn.
TEST_F(UiDrawTest, OnlyAnOpaqueFullScreenImageHidesTheViewsBeneath) {
    pr::Runtime rt(PRECINCT_FIXTURES_DIR "/ui");
    rt.scenes().createScene("Cover");
    pr::RenderSystem::of(rt).attach(gl_.renderer.get());
    pr::ui::UiSystem::of(rt).setRenderer(gl_.ui.get(), &gl_.renderer->textures());
    pr::SceneObject* eye = rt.createObject("Eye");
    eye->transform().setPosition({0, 0, -5});
    eye->addComponent<pr::Camera>();
    rt.createObject("Crate")->addComponent<pr::MeshRenderer>();
    pr::SceneObject* canvas = rt.createObject("Canvas");
    canvas->addComponent<pr::ui::Canvas>();
    pr::SceneObject* backdrop = rt.createObject("Backdrop");
    backdrop->transform().setParent(&canvas->transform(), false);
    auto* rect = backdrop->addComponent<pr::ui::RectTransform>();
    auto* image = backdrop->addComponent<pr::ui::Image>();

    struct Case {
        const char* what;
        std::function<void()> set;
        bool covers;
    } cases[] = {
        {"stretched over the screen", [&] { rect->anchorMin = {0, 0}, rect->anchorMax = {1, 1}, rect->sizeDelta = {0, 0}; }, true},
        {"a pixel short", [&] { rect->sizeDelta = {-4, 0}; }, false},
        {"larger than the screen", [&] { rect->sizeDelta = {40, 40}; }, true},
        {"see-through", [&] { image->color.a = 0.9f; }, false},
        {"rounded", [&] { image->color.a = 1, image->cornerRadius = 20; }, false},
        {"a sprite with its own shape", [&] { image->cornerRadius = 0, image->sprite = "circle"; }, false},
        {"plain again", [&] { image->sprite = ""; }, true},
        {"faded by its group", [&] { backdrop->addComponent<pr::ui::CanvasGroup>()->alpha = 0.5f; }, false},
        {"hidden", [&] { backdrop->getComponent<pr::ui::CanvasGroup>()->alpha = 1, backdrop->setActive(false); }, false},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(pr::ui::UiSystem::of(rt).coversScreen(), c.covers) << c.what;
        gl_.renderer->beginFrame({kWidth, kHeight});
        rt.frame(0.02f);
        gl_.renderer->endFrame();
        EXPECT_EQ(gl_.renderer->lastFrameStats().drawCalls > 1, !c.covers) << c.what; // more than the UI's own
    }
    pr::ui::UiSystem::of(rt).setRenderer(nullptr, nullptr);
    pr::RenderSystem::of(rt).attach(nullptr);
}

} // namespace
