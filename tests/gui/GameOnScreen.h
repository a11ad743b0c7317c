#pragma once
// The program in a real (Xvfb) window at the display tests' fixed step, on a
// data folder of the test's own that also holds its screenshots and goes when
// the test ends. Without a display the test skips.
#include "app/Game.h"
#include "platform/render/Image.h"
#include "platform/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

class GameOnScreen : public testing::Test {
public:
    static constexpr float kStep = 1.0f / 60.0f;

protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        const std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        dir_ = std::filesystem::temp_directory_path() / (suite + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        game_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    void open(const std::string& scene, const std::filesystem::path& script = {}) {
        pr::Options options;
        options.scene = scene;
        options.dataDir = dir_ / "data";
        options.fixedDt = kStep;
        options.script = script;
        game_ = std::make_unique<pr::Game>(options);
        ASSERT_TRUE(game_->open());
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(game_->step(kStep));
    }
    pr::Image shoot(const std::string& name) {
        const std::string path = (dir_ / name).string();
        pr::ScreenCapture::request(path);
        EXPECT_TRUE(game_->step(kStep));
        return pr::Image::load(path);
    }

    std::filesystem::path dir_;
    std::unique_ptr<pr::Game> game_;
};
