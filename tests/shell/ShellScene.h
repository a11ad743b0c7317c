#pragma once
// A runtime on the shell fixtures with a fresh store in memory. Frames are
// 0.02 s and time is stepped in whole frames.
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

class ShellScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        pr::Prefs::use(&store);
        rt.addSystem(std::make_unique<pr::AudioSystem>(rt, PRECINCT_CONTENT_DIR "/audio", true));
        ASSERT_TRUE(rt.scenes().loadBuildList());
    }
    void TearDown() override { pr::Prefs::use(nullptr); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    void open(const char* scene) {
        rt.scenes().load(scene);
        frames(1);
    }

    pr::PrefStore store;
    pr::Runtime rt{PRECINCT_FIXTURES_DIR "/shell"};
};
