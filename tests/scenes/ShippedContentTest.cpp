// Every shipped data file loads with the components of the whole program
// registered (the animation controllers animate widgets, for one).
#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(ShippedContent, ScenesAndTemplatesValidate) {
    // Comparing with an empty list, instead of asking whether it is empty, makes gtest print each
    // message on failure.
    EXPECT_EQ(pr::validateContent(PRECINCT_CONTENT_DIR), std::vector<std::string>{});
}

TEST(ShippedContent, EveryAnimationControllerLoads) {
    pr::Runtime rt{PRECINCT_CONTENT_DIR};
    rt.makeCurrent();
    std::vector<std::string> messages;
    // The sink holds a reference to the local list, so the old one must be put back before this
    // test returns.
    pr::LogSink old = pr::setLogSink([&](pr::LogLevel, const std::string& m) { messages.push_back(m); });
    pr::AnimationLibrary library(PRECINCT_CONTENT_DIR);
    const std::string suffix = ".controller.json";
    for (const auto& entry : std::filesystem::directory_iterator(PRECINCT_CONTENT_DIR "/anim")) {
        const std::string file = entry.path().filename().string();
        // The library takes bare names: a file "Door.controller.json" is asked for as "Door".
        if (file.ends_with(suffix)) EXPECT_NE(library.controller(file.substr(0, file.size() - suffix.size())), nullptr) << file;
    }
    pr::setLogSink(old);
    EXPECT_EQ(messages, std::vector<std::string>{});
}
