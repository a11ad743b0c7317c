// Runs the program's showcase scene in a real (Xvfb) window and checks its
// screenshots the way a player would look at them: a picture, shadows, the
// Chinese caption, the dial's share, and the fire button's sound and effect.
#include "app/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "GameOnScreen.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

float luminance(glm::u8vec4 p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; }

// Pixel at screen coordinates counted from the bottom-left, as the game's screen points are.
glm::u8vec4 at(const pr::Image& image, glm::vec2 screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, image.width() - 1);
    const int y = std::clamp(static_cast<int>(screen.y), 0, image.height() - 1);
    return image.pixel(x, image.height() - 1 - y);
}

float patchLuminance(const pr::Image& image, glm::vec2 centre) {
    float sum = 0.0f;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) sum += luminance(at(image, centre + glm::vec2(dx, dy)));
    return sum / 49.0f;
}

class ShowcaseTest : public GameOnScreen {
protected:
    void open(const fs::path& script = {}) { GameOnScreen::open("Showcase", script); }
    pr::Rect screenRectOf(const std::string& path) {
        pr::SceneObject* object = game_->runtime().find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->getComponent<pr::ui::RectTransform>()->screenRect() : pr::Rect{};
    }
    glm::vec2 screenPointOf(glm::vec3 world) { return glm::vec2(pr::Camera::main()->worldToScreenPoint(world)); }
};

TEST_F(ShowcaseTest, ShowsALitShadowedRangeUnderTheHud) {
    open();
    run(20);
    const pr::Image shot = shoot("showcase.png");
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);

    // Not blank: a picture of many colours.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.height(); y += 8)
        for (int x = 0; x < shot.width(); x += 8) {
            const glm::u8vec4 p = shot.pixel(x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    EXPECT_GT(colours.size(), 300u);

    // The table top's shadow on the grass: where the sun's ray through the
    // top's centre meets the ground. The same spot drawn without shadows is
    // brighter, while grass in the open looks the same either way.
    pr::Light* sun = pr::findObjectOfType<pr::Light>();
    ASSERT_NE(sun, nullptr);
    const glm::vec3 rayDown = sun->transform().forward();
    const glm::vec3 tableTop(0.0f, 0.9f, 0.0f);
    const glm::vec2 shadowed = screenPointOf(tableTop + rayDown * (tableTop.y / -rayDown.y));
    const glm::vec2 open = screenPointOf({-1.6f, 0.0f, -0.2f}); // nothing stands between it and the sun
    sun->shadows = false;
    run(1);
    const pr::Image unshadowed = shoot("no-shadows.png");
    EXPECT_LT(patchLuminance(shot, shadowed), 0.8f * patchLuminance(unshadowed, shadowed));
    EXPECT_NEAR(patchLuminance(shot, open), patchLuminance(unshadowed, open), 12.0f);

    // The caption's white strokes inside its rectangle on the dark panel.
    const pr::Rect caption = screenRectOf("HUD/TitlePanel/Caption");
    int ink = 0, samples = 0;
    for (float y = caption.y; y < caption.y + caption.height; ++y)
        for (float x = caption.x; x < caption.x + caption.width; ++x, ++samples)
            if (luminance(at(shot, {x, y})) > 200.0f) ++ink;
    EXPECT_GT(ink, samples / 25) << "ink " << ink << " of " << samples;

    // The dial's green ring sweeps 0.65 of the way round: sample a circle
    // between the hole and the rim.
    const pr::Rect fill = screenRectOf("HUD/Dial/Fill");
    const glm::vec2 centre(fill.x + fill.width / 2, fill.y + fill.height / 2);
    const float radius = 0.45f * fill.width;
    int green = 0;
    constexpr int kAngles = 720;
    for (int i = 0; i < kAngles; ++i) {
        const float a = glm::two_pi<float>() * (i + 0.5f) / kAngles;
        const glm::u8vec4 p = at(shot, centre + radius * glm::vec2(std::cos(a), std::sin(a)));
        if (p.g > p.r + 60 && p.g > p.b + 30) ++green;
    }
    EXPECT_NEAR(static_cast<float>(green) / kAngles, 0.65f, 0.03f);
}

TEST_F(ShowcaseTest, FireButtonPlaysTheShotAndShattersABottle) {
    const fs::path script = dir_ / "click.txt";
    std::ofstream(script) << "wait 0.5\nscreenshot " << (dir_ / "before.png").string() << "\n"
                          << "tap @HUD/FireButton\nwait 0.25\nscreenshot " << (dir_ / "after.png").string() << "\n";
    open(script);
    bool shotHeard = false, heardBeforeClick = false;
    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_TRUE(game_->step(kStep));
        for (const pr::VoiceState& voice : pr::AudioSystem::of(game_->runtime()).mixer().voices()) {
            if (voice.clip != "shot") continue;
            shotHeard = true;
            heardBeforeClick |= !fs::exists(dir_ / "before.png") || frame < 25;
        }
    }
    EXPECT_TRUE(shotHeard);
    EXPECT_FALSE(heardBeforeClick);

    // Around the middle bottle the shards make the picture change.
    const pr::Image before = pr::Image::load((dir_ / "before.png").string());
    const pr::Image after = pr::Image::load((dir_ / "after.png").string());
    const glm::vec2 bottle = screenPointOf({0.05f, 1.4f, 0.02f});
    int changed = 0, samples = 0;
    for (int dy = -120; dy <= 120; dy += 2)
        for (int dx = -200; dx <= 200; dx += 2, ++samples) {
            const glm::vec2 p = bottle + glm::vec2(dx, dy);
            if (std::abs(luminance(at(before, p)) - luminance(at(after, p))) > 25.0f) ++changed;
        }
    EXPECT_GT(changed, samples / 50) << changed << " of " << samples << " changed";
}

TEST_F(ShowcaseTest, F12SavesAScreenshotInTheDataFolderAndClosingTheWindowQuits) {
    open();
    run(2);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&key);
    run(1);
    int saved = 0;
    for (const auto& entry : fs::directory_iterator(dir_ / "data"))
        saved += entry.path().filename().string().starts_with("screenshot-") && entry.path().extension() == ".png";
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(game_->runtime().quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    run(1);
    EXPECT_TRUE(game_->runtime().quitRequested());
}

TEST_F(ShowcaseTest, ProgramWritesTheScreenshotOfTheAskedFrameAndExits) {
    const fs::path shot = dir_ / "frame.png";
    const std::string command = std::string(PRECINCT_BINARY) + " --scene Showcase --window 640x360 --data-dir " +
                                (dir_ / "data").string() + " --screenshot " + shot.string() + " --at-frame 3 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const pr::Image image = pr::Image::load(shot.string());
    EXPECT_EQ(image.width(), 640);
    EXPECT_EQ(image.height(), 360);
}

// Headless, nothing draws and no GL is touched, but the effects still move on.
TEST(ShowcaseHeadlessTest, RunsWithoutAWindowWhileParticlesMoveOn) {
    const fs::path dir = fs::temp_directory_path() / ("showcase-headless-" + std::to_string(::getpid()));
    pr::Options options;
    options.scene = "Showcase";
    options.headless = true;
    options.fixedDt = GameOnScreen::kStep;
    options.dataDir = dir;
    {
        pr::Game game(options);
        ASSERT_TRUE(game.open());
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(game.step(GameOnScreen::kStep));
        EXPECT_EQ(game.renderer(), nullptr);
        const pr::RenderSystem* render = game.runtime().system<pr::RenderSystem>();
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(render->renderer(), nullptr);
        EXPECT_GT(render->particleCount(), 10); // the fire's embers and smoke, the dust
    }
    fs::remove_all(dir);
}

} // namespace
