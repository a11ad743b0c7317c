// Renders under a real (Xvfb) display and checks the picture by regions.
#include "GlDisplay.h"
#include "platform/render/Screenshot.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Draws small 3D scenes and UI shapes into one shared display, captures each finished frame and
// judges regions of it by brightness or colour. The suite opens the display once, and each test
// then takes its drawable size or skips. A test draws between beginFrame and endFrame, with UI
// nested in its own begin and end, and only then captures. Images store rows top-down while the
// checks count from the bottom-left, so reads flip y. World points are found in the picture by
// projecting them with the matrices that drew it.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Luminance 0..255 of a screen pixel counted from the bottom-left.
float luminance(const pr::Image& image, int x, int yFromBottom) {
    glm::u8vec4 p = image.pixel(x, image.height() - 1 - yFromBottom);
    return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
}

// Averages a 5x5 block, 25 samples, so one noisy or edge pixel can't decide a check. The centre is
// truncated to whole pixels and not clamped, so it must lie at least two pixels inside the
// picture.
float patchLuminance(const pr::Image& image, glm::vec2 centre) {
    float sum = 0.0f;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            sum += luminance(image, static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
    return sum / 25.0f;
}

// Bright pixels inside and outside a rect (screen coordinates, bottom-left origin).
struct Ink {
    int inside = 0;
    int outside = 0;
};
Ink countInk(const pr::Image& image, const pr::Rect& rect, float margin) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels below half brightness count on neither side, so the faint fringe of a
            // smoothed edge is not taken for ink outside the rect.
            if (luminance(image, x, y) < 128.0f) continue;
            bool in = x >= rect.x - margin && x < rect.x + rect.width + margin && y >= rect.y - margin &&
                      y < rect.y + rect.height + margin;
            (in ? ink.inside : ink.outside)++;
        }
    }
    return ink;
}

class RenderSceneTest : public testing::Test {
protected:
    static void SetUpTestSuite() { gl_.open("render test", kWidth, kHeight, 4); }
    static void TearDownTestSuite() {
        meshes_ = {}; // they belong to the renderer going away
        gl_.close();
    }
    void SetUp() override {
        if (!gl_.isOpen()) GTEST_SKIP() << "no display: " << gl_.skipReason;
        // Drawing, projection and capture all use this size, so toScreen's results match the
        // captured pixels even where the drawable differs from the requested window size.
        size_ = gl_.window->drawableSize();
    }

    // Left-handed: the eye stands at negative z and looks towards positive z, slightly down. The
    // NO projection gives depth from -1 to 1, GL's default clip range.
    pr::CameraView camera() const {
        pr::CameraView view;
        view.view = glm::lookAtLH(glm::vec3(0.0f, 6.0f, -11.0f), glm::vec3(0.0f, 0.8f, 0.0f), glm::vec3(0, 1, 0));
        view.projection = glm::perspectiveLH_NO(glm::radians(50.0f), static_cast<float>(size_.x) / size_.y, 0.1f, 200.0f);
        return view;
    }

    // Divides by w, then maps -1..1 to pixels from the bottom-left: at 640x360, a point in the
    // middle of the view gives (320, 180). The point must lie in front of the camera, as w is not
    // checked.
    glm::vec2 toScreen(const pr::CameraView& view, glm::vec3 world) const {
        glm::vec4 clip = view.projection * view.view * glm::vec4(world, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return (ndc * 0.5f + 0.5f) * glm::vec2(size_);
    }

    // A small stand: ground, a tall pillar casting a long shadow, a few props and a glass pane.
    pr::DrawList stand() {
        // The ground handle stands for all five meshes: the first call uploads them and later
        // tests reuse them.
        if (!meshes_.ground) {
            meshes_.ground = gl_.renderer->uploadMesh(pr::MeshData::plane({300, 300}));
            meshes_.box = gl_.renderer->uploadMesh(pr::MeshData::box());
            meshes_.sphere = gl_.renderer->uploadMesh(pr::MeshData::sphere());
            meshes_.cylinder = gl_.renderer->uploadMesh(pr::MeshData::cylinder(0.5f, 1.0f));
            meshes_.cone = gl_.renderer->uploadMesh(pr::MeshData::cone());
        }
        pr::DrawList list;
        list.environment.sun.direction = glm::normalize(glm::vec3(-0.5f, -0.65f, 0.55f));
        // The returned reference points into list.items, and the next add may reallocate that
        // vector. Finish changing a material before adding another item.
        auto add = [&](pr::MeshHandle mesh, glm::vec3 at, glm::vec3 scale, glm::vec4 colour) -> pr::Material& {
            glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
            pr::DrawItem item{mesh, model, {}};
            item.material.baseColor = colour;
            list.items.push_back(item);
            return list.items.back().material;
        };
        add(meshes_.ground, {0, 0, 0}, {1, 1, 1}, {0.58f, 0.72f, 0.48f, 1});
        add(meshes_.box, kPillar, {1, 2, 1}, {0.93f, 0.78f, 0.52f, 1});
        add(meshes_.sphere, {-2.8f, 0.5f, -0.8f}, {1, 1, 1}, {0.85f, 0.32f, 0.30f, 1}).smoothness = 0.8f;
        add(meshes_.cylinder, {2.6f, 0.5f, 1.0f}, {1, 1, 1}, {0.30f, 0.48f, 0.80f, 1});
        add(meshes_.cone, {-1.2f, 0.5f, -2.2f}, {1, 1, 1}, {0.95f, 0.86f, 0.40f, 1});
        pr::Material& glass = add(meshes_.box, {1.5f, 0.8f, -2.0f}, {1.2f, 1.6f, 0.08f}, {0.70f, 0.86f, 0.95f, 0.25f});
        glass.transparent = true;
        glass.smoothness = 0.95f;
        glass.specularity = 0.9f;
        return list;
    }

    // Without a drawView call, the UI is all that is drawn, so bright pixels can be credited to
    // it.
    void drawUiOnly(const std::function<void()>& draw) {
        gl_.renderer->beginFrame(size_);
        gl_.ui->begin(size_);
        draw();
        gl_.ui->end();
        gl_.renderer->endFrame();
    }

    // Shared by stand() and the shadow check, so moving the pillar moves the expected shadow too.
    static inline const glm::vec3 kPillar{0.0f, 1.0f, 1.5f};
    static inline GlDisplay gl_;
    static inline struct {
        pr::MeshHandle ground, box, sphere, cylinder, cone;
    } meshes_;
    glm::ivec2 size_{0};
};

// At full resolution and drawn at half resolution, then scaled up.
class LitStandTest : public RenderSceneTest, public testing::WithParamInterface<float> {};

TEST_P(LitStandTest, IsNotBlankAndCastsShadows) {
    pr::CameraView view = camera();
    pr::DrawList list = stand();
    // The renderer is shared by the whole suite, so the scale goes back to 1 after the frame,
    // before any assertion could leave the test early.
    gl_.renderer->setRenderScale(GetParam());
    gl_.renderer->beginFrame(size_);
    gl_.renderer->drawView(view, list);
    gl_.renderer->endFrame();
    gl_.renderer->setRenderScale(1.0f);
    pr::Image picture = pr::Screenshot::capture(size_);
    // The scale becomes part of the name, 100 or 50, so the two runs don't overwrite each other's
    // picture.
    std::string path = testing::TempDir() + "render_scene_" + std::to_string(static_cast<int>(GetParam() * 100)) + ".png";
    picture.savePng(path);
    std::printf("scene picture: %s\n", path.c_str());

    float low = 255.0f, high = 0.0f;
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7) {
            low = std::min(low, luminance(picture, x, y));
            high = std::max(high, luminance(picture, x, y));
        }
    EXPECT_GT(high - low, 60.0f) << "the picture is nearly flat";

    // The pillar's top centre projected along the sunlight onto the ground is
    // in its shadow (and in view, beside the pillar); a step across the light
    // direction is in the sun.
    const glm::vec3 sun = list.environment.sun.direction;
    const glm::vec3 top = kPillar + glm::vec3(0, 1, 0);
    // Follows the light until y reaches 0. From a top at (0, 2, 1.5), the ray drops 2 units and
    // lands near (-1.54, 0, 3.19).
    const glm::vec3 shadowed = top + sun * (top.y / -sun.y);
    // Perpendicular to both the sun and the vertical, hence horizontal: the lit point stays on the
    // ground while leaving the shadow sideways.
    const glm::vec3 across = glm::normalize(glm::cross(sun, glm::vec3(0, 1, 0)));
    const glm::vec3 lit = shadowed + across * 1.6f;
    float dark = patchLuminance(picture, toScreen(view, shadowed));
    float bright = patchLuminance(picture, toScreen(view, lit));
    EXPECT_LT(dark, bright * 0.8f) << "shadow " << dark << " vs sunlit " << bright;
    EXPECT_GT(dark, 20.0f) << "ambient light keeps shadows from going black";
}

INSTANTIATE_TEST_SUITE_P(RenderScales, LitStandTest, testing::Values(1.0f, 0.5f));

TEST_F(RenderSceneTest, InsetViewDrawsOnlyInsideItsViewport) {
    // Holds x, y, width and height from the bottom-left. At 640x360 this is (470, 250, 150, 90),
    // 20 pixels short of the right and top edges.
    const glm::ivec4 inset{size_.x - 170, size_.y - 110, 150, 90};
    pr::CameraView overlay = camera();
    overlay.viewport = inset;
    overlay.clear = pr::ClearMode::SolidColor;
    overlay.clearColor = {1, 0, 1, 1};
    pr::DrawList list = stand();
    gl_.renderer->beginFrame(size_);
    gl_.renderer->drawView(camera(), list);
    // Drawn second with an empty list, so its clear colour alone must fill the inset and leave the
    // scene around it untouched.
    gl_.renderer->drawView(overlay, pr::DrawList{});
    gl_.renderer->endFrame();
    pr::Image picture = pr::Screenshot::capture(size_);
    auto magenta = [&](int x, int y) {
        glm::u8vec4 p = picture.pixel(x, picture.height() - 1 - y);
        return p.r > 240 && p.g < 15 && p.b > 240;
    };
    // Probes just inside two opposite corners, then two pixels beyond the left and bottom edges,
    // where a clear that ignored the viewport would show.
    EXPECT_TRUE(magenta(inset.x + 1, inset.y + 1));
    EXPECT_TRUE(magenta(inset.x + inset.z - 2, inset.y + inset.w - 2));
    EXPECT_FALSE(magenta(inset.x - 2, inset.y + 10));
    EXPECT_FALSE(magenta(inset.x + 10, inset.y - 2));
}

TEST_F(RenderSceneTest, BadResourcesGiveEmptyHandlesThatDrawNothing) {
    pr::MeshData broken = pr::MeshData::box();
    // An index far past the box's vertices, which the upload has to reject.
    broken.indices.back() = 999;
    EXPECT_FALSE(gl_.renderer->uploadMesh(broken));
    EXPECT_FALSE(gl_.renderer->uploadMesh(pr::MeshData{}));
    EXPECT_FALSE(gl_.renderer->loadTexture("/nonexistent/texture.png"));
    pr::DrawList list;
    // A made-up handle that no upload returned; drawing has to skip it.
    list.items.push_back({pr::MeshHandle{12345}, glm::mat4(1.0f), {}});
    gl_.renderer->beginFrame(size_);
    gl_.renderer->drawView(camera(), list);
    gl_.renderer->endFrame();
    // camera() keeps the default clear mode, whose sky counts as one triangle. Anything drawn for
    // the bad handle would raise the count.
    EXPECT_EQ(gl_.renderer->lastFrameStats().triangles, 1) << "only the sky";
}

TEST_F(RenderSceneTest, ChineseCaptionInksOnlyItsRect) {
    const pr::Rect box{200, 140, 240, 80};
    drawUiOnly([&] {
        pr::TextStyle style;
        style.size = 40;
        style.horizontal = pr::HAlign::Centre;
        style.vertical = pr::VAlign::Middle;
        gl_.ui->text(box, "关卡 01", style);
    });
    // The margin forgives glyph edges that spill slightly: columns 198 to 441 and rows 138 to 221
    // count as inside.
    Ink ink = countInk(pr::Screenshot::capture(size_), box, 2.0f);
    EXPECT_GT(ink.inside, 300) << "caption drew too little";
    EXPECT_EQ(ink.outside, 0);
}

TEST_F(RenderSceneTest, RadialFillCoversItsShare) {
    const pr::Rect box{100, 80, 200, 200};
    drawUiOnly([&] {
        pr::ImageStyle style;
        style.fill = {pr::FillMethod::Radial360, 0.25f, pr::FillOrigin::Bottom, true};
        gl_.ui->image(box, style);
    });
    pr::Image picture = pr::Screenshot::capture(size_);
    Ink ink = countInk(picture, box, 0.0f);
    // A quarter of the 200x200 box is 10000 pixels; the tolerance accepts about 9200 to 10800.
    EXPECT_NEAR(static_cast<float>(ink.inside) / (box.width * box.height), 0.25f, 0.02f);
    EXPECT_EQ(ink.outside, 0);
    // Clockwise from the bottom, the first quarter is the bottom-left one.
    EXPECT_GT(luminance(picture, 130, 110), 200.0f);
    // The box's centre is (200, 180), so these two points lie in the bottom-right and top-left
    // quarters, which must stay dark.
    EXPECT_LT(luminance(picture, 270, 110), 20.0f);
    EXPECT_LT(luminance(picture, 130, 250), 20.0f);
}

TEST_F(RenderSceneTest, ScreenshotFileIsUpright) {
    pr::CameraView view = camera();
    pr::DrawList list = stand();
    gl_.renderer->beginFrame(size_);
    gl_.renderer->drawView(view, list);
    gl_.ui->begin(size_);
    // A red marker in the bottom-left corner, drawn over the scene, shows which way up the saved
    // file is.
    gl_.ui->rect({0, 0, 24, 24}, {.fill = {1, 0, 0, 1}});
    gl_.ui->end();
    gl_.renderer->endFrame();
    std::string path = testing::TempDir() + "render_screenshot.png";
    ASSERT_TRUE(pr::Screenshot::save(path, size_));

    pr::Image file = pr::Image::load(path);
    EXPECT_EQ(file.width(), size_.x);
    EXPECT_EQ(file.height(), size_.y);
    glm::u8vec4 bottomLeft = file.pixel(5, file.height() - 6); // file rows run top-down
    glm::u8vec4 topLeft = file.pixel(5, 5);
    EXPECT_GT(bottomLeft.r, 240);
    EXPECT_LT(bottomLeft.g, 20);
    // The scene may have any colour here except the marker's, so both channels are tested
    // together.
    EXPECT_FALSE(topLeft.r > 240 && topLeft.g < 20) << "the marker landed at the top";
    std::remove(path.c_str());
}

} // namespace
