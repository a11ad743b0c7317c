// Merged static renderers draw the same picture as the same renderers drawn
// one by one (instanced by mesh and material), as a few merged pieces, and a
// cell redraws without a renderer that was switched off.
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace pr {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

// Pixels where any channel differs by more than a rounding step.
int differingPixels(const Image& a, const Image& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const glm::ivec4 d = glm::abs(glm::ivec4(a.pixel(x, y)) - glm::ivec4(b.pixel(x, y)));
            count += std::max({d.r, d.g, d.b}) > 6 ? 1 : 0;
        }
    return count;
}

class StaticBatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            window_ = std::make_unique<Window>(WindowConfig{"static batching", kWidth, kHeight, false, false, 4});
            renderer_ = std::make_unique<Renderer>();
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "no display: " << error.what();
        }
        input_.setScreenSize(window_->drawableSize().x, window_->drawableSize().y);
        Input::use(&input_);
        rt_.scenes().createScene("Yard");
        RenderSystem::of(rt_).attach(renderer_.get());
        build();
    }
    void TearDown() override {
        if (renderer_) RenderSystem::of(rt_).attach(nullptr);
        Input::use(nullptr);
    }

    MeshRenderer* add(PrimitiveType mesh, Vec3 at, Vec3 euler, Vec3 scale, const char* material) {
        SceneObject* o = rt_.createObject("Prop");
        o->transform().setPosition(at);
        o->transform().setEulerAngles(euler);
        o->transform().setLocalScale(scale);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->materials = {material};
        props_.push_back(r);
        return r;
    }
    // Props across several cells, turned and scaled (one mirrored), a
    // parented one, a hull and a glass pane.
    void build() {
        SceneObject* camera = rt_.createObject("Camera");
        camera->transform().setPosition({-6, 7, -14});
        camera->transform().lookAt(Vec3(6, 0, 12));
        camera->addComponent<Camera>();
        rt_.createObject("Sun")->addComponent<Light>()->object().transform().setEulerAngles({50, -30, 0});
        add(PrimitiveType::Plane, {0, 0, 0}, {0, 0, 0}, {12, 1, 12}, "materials/ground");
        const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                        PrimitiveType::Capsule, PrimitiveType::Cone};
        const char* paints[] = {"materials/wood", "materials/cap_red", "materials/concrete"};
        for (int i = 0; i < 30; ++i) {
            const Vec3 at(-20.0f + static_cast<float>(i % 6) * 8.0f, 1.0f, -6.0f + static_cast<float>(i / 6) * 9.0f);
            add(shapes[i % 5], at, {0, i * 23.0f, i % 3 * 10.0f}, {1.0f + i % 3 * 0.5f, 1.0f + i % 2, 1.0f}, paints[i % 3]);
        }
        add(PrimitiveType::Box, {2, 1, -4}, {0, 0, 0}, {-1.5f, 1, 1}, "materials/wood");
        MeshRenderer* child = add(PrimitiveType::Box, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, "materials/cap_red");
        child->transform().setParent(&props_[5]->transform(), false);
        child->transform().setLocalPosition({0, 1.5f, 0});
        MeshRenderer* hull = add(PrimitiveType::Hull, {-3, 0.5f, -6}, {0, 30, 0}, {1, 1, 1}, "materials/concrete");
        hull->hullPoints = {{0, 0, 0}, {1.5f, 0, 0}, {0, 1.5f, 0}, {0, 0, 1.5f}, {1, 1, 1}};
        add(PrimitiveType::Box, {1, 1.2f, -7}, {0, 20, 0}, {2, 2, 0.1f}, "materials/glass");
    }
    void makeStatic(bool isStatic) {
        for (MeshRenderer* r : props_) {
            r->setEnabled(false);
            r->isStatic = isStatic;
            r->setEnabled(true);
        }
    }
    Image draw() {
        RenderSystem::of(rt_).render();
        renderer_->endFrame();
        Image picture = Screenshot::capture(window_->drawableSize());
        window_->swap();
        return picture;
    }

    InputState input_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    Runtime rt_{PRECINCT_CONTENT_DIR};
    std::vector<MeshRenderer*> props_;
};

TEST_F(StaticBatchingTest, MergedPropsDrawTheSamePictureAsAFewPieces) {
    const Image oneByOne = draw();
    const int separateDraws = renderer_->lastFrameStats().drawCalls;
    makeStatic(true);
    const Image merged = draw();
    const int mergedDraws = renderer_->lastFrameStats().drawCalls;
    if (const char* dir = std::getenv("PRECINCT_TEST_PICTURES")) {
        oneByOne.savePng(std::string(dir) + "/one_by_one.png");
        merged.savePng(std::string(dir) + "/merged.png");
    }
    EXPECT_LT(differingPixels(oneByOne, merged), kWidth * kHeight / 500);
    // Renderers of a kind are instanced either way; merged, the props are a
    // few pieces, each drawn once in the view and once in the shadow map
    // (the glass pane stays apart: both its faces).
    const int pieces = RenderSystem::of(rt_).staticPieceCount();
    EXPECT_LT(pieces * 2, static_cast<int>(props_.size()));
    EXPECT_LE(mergedDraws, 2 * pieces + 2);
    EXPECT_LT(separateDraws, 2 * static_cast<int>(props_.size())) << "fewer than a draw each in view and shadow";

    props_[31]->object().setActive(false); // the mirrored box in front
    const Image without = draw();
    EXPECT_GT(differingPixels(merged, without), 100) << "the switched-off prop still draws";
}

// Renderers of one mesh and paint standing together are one draw in the
// view and one in the shadow map (the sky is the third); another paint
// among them is a draw more.
TEST_F(StaticBatchingTest, RenderersOfAKindTogetherShareADraw) {
    for (MeshRenderer* r : props_) r->object().setActive(false);
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * 0.52f;
        add(PrimitiveType::Box, {3 + std::cos(angle), 0.5f, 6 + std::sin(angle)}, {0, i * 30.0f, 0}, {0.4f, 0.4f, 0.4f},
            "materials/wood");
    }
    draw();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 3);
    add(PrimitiveType::Box, {3, 1.2f, 6}, {0, 0, 0}, {0.4f, 0.4f, 0.4f}, "materials/cap_red");
    draw();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 4);
}

TEST_F(StaticBatchingTest, AHullWhosePointsChangeDrawsItsNewShape) {
    MeshRenderer* hull = props_[33];
    ASSERT_EQ(hull->mesh, PrimitiveType::Hull);
    const Image before = draw();
    for (Vec3& p : hull->hullPoints) p *= 2.0f;
    EXPECT_GT(differingPixels(before, draw()), 500);
}

} // namespace
} // namespace pr
