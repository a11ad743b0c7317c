// The level layouts' rules: every layout names its targets, bullets and
// time; the slow-motion distance is optional and must be a sane number.
#include "level/LevelLayout.h"
#include "platform/core/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LevelLayout, RulesAreCheckedWithTheirPlace) {
    struct Case {
        const char* level;
        const char* error;  // a part of the one error expected, or "" for none
    };
    const Case cases[] = {
        {R"("level": {"NoOfBottle": 3, "maxBullet": 5, "maxTime": 60})", ""},
        {R"("level": {"NoOfBottle": 3, "maxBullet": 5, "maxTime": 60, "slowMotionDistance": 9.6})", ""},
        {R"("about": "no rules")", "level: missing"},
        {R"("level": {"NoOfBottle": 3, "maxTime": 60})", "level.maxBullet: missing"},
        {R"("level": {"NoOfBottle": 3, "maxBullet": 5, "maxTime": 60, "slowMotionDistance": "far"})",
         "level.slowMotionDistance: expected a number"},
        {R"("level": {"NoOfBottle": 3, "maxBullet": 5, "maxTime": 60, "slowMotionDistance": -1})",
         "level.slowMotionDistance: expected a number"},
    };
    pr::TemplateLibrary templates(PRECINCT_CONTENT_DIR);
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const bool ok = pr::parseLevelLayout(std::string("{") + c.level + "}", "layout.json", templates, errors);
        const std::string all = errors.empty() ? "" : errors.front();
        EXPECT_EQ(ok, *c.error == '\0') << c.level << ": " << all;
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.level;
            EXPECT_NE(all.find(c.error), std::string::npos) << all;
            EXPECT_EQ(all.rfind("layout.json:", 0), 0u) << all;
        }
    }
}

} // namespace
