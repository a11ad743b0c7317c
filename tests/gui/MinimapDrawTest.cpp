// Draws the minimap fixture's tiny town under a real (Xvfb) display and looks
// for the street, the house and the car's mark where a player expects them:
// a round picture, north up while the car heads north, turned with the car.
#include "GlDisplay.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UiSystem.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// A third of the reference size: the 300-unit minimap is 100 pixels across,
// so its 100 m range puts 0.48 pixels to the metre inside the rim.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kCentreX = kWidth / 2;
constexpr int kCentreY = kHeight / 2;
constexpr int kHouseOffset = 19;  // 40 m north of the car

bool red(glm::ivec4 c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool white(glm::ivec4 c) { return c.r > 230 && c.g > 230 && c.b > 230; }
bool blue(glm::ivec4 c) { return c.b > 200 && c.r < 60 && c.g < 60; }
bool orange(glm::ivec4 c) { return c.r > 220 && c.g > 90 && c.g < 170 && c.b < 60; }
bool black(glm::ivec4 c) { return c.r < 10 && c.g < 10 && c.b < 10; }

class MinimapDrawTest : public testing::Test {
protected:
    static void SetUpTestSuite() { gl_.open("minimap test", kWidth, kHeight, 0); }
    static void TearDownTestSuite() { gl_.close(); }

    void SetUp() override {
        if (!gl_.isOpen()) GTEST_SKIP() << "no display: " << gl_.skipReason;
        pr::Input::use(&input_);
        input_.setScreenSize(kWidth, kHeight);
        ASSERT_TRUE(rt_.scenes().loadBuildList());
        rt_.scenes().load("Map");
        rt_.frame(0.02f);
        pr::ui::UiSystem::of(rt_).setRenderer(gl_.ui.get(), &gl_.renderer->textures());
    }
    void TearDown() override {
        pr::ui::UiSystem::of(rt_).setRenderer(nullptr, nullptr);
        pr::Input::use(nullptr);
    }

    pr::Image draw(float carYaw) {
        rt_.find("Car")->transform().setEulerAngles({0, carYaw, 0});
        gl_.renderer->beginFrame({kWidth, kHeight});
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        rt_.frame(0.02f);
        gl_.renderer->endFrame();
        return pr::Screenshot::capture({kWidth, kHeight});
    }

    static int countNear(const pr::Image& image, int x, int y, int half, bool (*kind)(glm::ivec4)) {
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) n += kind(GlDisplay::at(image, x + dx, y + dy)) ? 1 : 0;
        return n;
    }

    pr::Runtime rt_{PRECINCT_FIXTURES_DIR "/minimap"};
    pr::InputState input_;
    static inline GlDisplay gl_;
};

TEST_F(MinimapDrawTest, HeadingNorthTheMapIsNorthUpRoundAndLeavesOutClearShapes) {
    const pr::Image shot = draw(0);
    EXPECT_GT(countNear(shot, kCentreX, kCentreY + kHouseOffset, 3, red), 30) << "no house north of the car";
    EXPECT_GT(countNear(shot, kCentreX - 30, kCentreY, 1, white), 6) << "no street west of the car";
    EXPECT_GT(countNear(shot, kCentreX + 30, kCentreY, 1, white), 6) << "no street east of the car";
    EXPECT_EQ(countNear(shot, kCentreX + 30, kCentreY, 4, blue), 0) << "the marking the map leaves out is drawn";
    EXPECT_GT(countNear(shot, kCentreX, kCentreY, 2, orange), 15) << "no mark on the car";
    // The corners of the widget's square lie outside its round picture.
    EXPECT_TRUE(black(GlDisplay::at(shot, kCentreX - 47, kCentreY - 47)));
    EXPECT_TRUE(black(GlDisplay::at(shot, kCentreX + 47, kCentreY + 47)));
}

TEST_F(MinimapDrawTest, TurningTheCarEastTurnsTheMapSoTheHouseIsOnItsLeft) {
    const pr::Image shot = draw(90);
    EXPECT_GT(countNear(shot, kCentreX - kHouseOffset, kCentreY, 3, red), 30);
    EXPECT_EQ(countNear(shot, kCentreX, kCentreY + kHouseOffset, 3, red), 0);
    EXPECT_GT(countNear(shot, kCentreX, kCentreY + 30, 1, white), 6) << "the street should run up the picture";
}

} // namespace
