/*
 * Drives sign-in, achievement progress and the achievements screen by stepping a runtime frame by
 * frame. Sign-in finishes only after a delay, so a test asks for it, runs frames past the delay
 * and then looks at the result. Progress is written through the preference store that the fixture
 * installs.
 */
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameServices.h"
#include "platform/services/OverlayWidgets.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <optional>

namespace pr {
namespace {

class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::use(&store);
        rt.scenes().createScene("Test");
        // The sign-in state is static and outlives a fixture, so it is cleared on both sides of a
        // test.
        GameServices::signOut();
        GameServices::setSignInDelay(0.5f);
    }
    void TearDown() override {
        GameServices::signOut();
        // The store is a member of this fixture, so the global pointer must be dropped before it
        // is destroyed.
        Prefs::use(nullptr);
    }
    void runSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) rt.frame(0.1f);
    }
    PrefStore store;
    Runtime rt;
};

TEST_F(GameServicesTest, SignInCompletesLaterAsTheSystemUser) {
    ASSERT_FALSE(GameServices::systemUserName().empty());
    // Left empty until the callback runs, which tells "not called yet" apart from "called with
    // false".
    std::optional<bool> result;
    GameServices::authenticate([&](bool ok) { result = ok; });
    rt.frame(0.1f);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(GameServices::localUserName(), "");
    // With the frame above this makes about 0.7 s, past the 0.5 s delay.
    runSeconds(0.6f);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_TRUE(GameServices::isAuthenticated());
    EXPECT_EQ(GameServices::localUserName(), GameServices::systemUserName());
}

TEST_F(GameServicesTest, ProgressIsKeptOnlyForASignedInPlayerAndNeverGoesDown) {
    std::optional<bool> result;
    GameServices::reportProgress("ach_a", 100, [&](bool ok) { result = ok; });
    rt.frame(0.1f);
    // An empty optional is not equal to false, so this also proves that the callback ran.
    EXPECT_EQ(result, false);
    EXPECT_EQ(GameServices::reportedProgress("ach_a"), 0);

    GameServices::authenticate(nullptr);
    runSeconds(0.6f);
    GameServices::reportProgress("ach_a", 100, nullptr);
    // A lower report after a higher one is ignored, so 100 stays. The 250 below is cut to 100.
    GameServices::reportProgress("ach_a", 40, nullptr);
    GameServices::reportProgress("ach_b", 250, nullptr);
    EXPECT_EQ(GameServices::reportedProgress("ach_a"), 100);
    EXPECT_EQ(GameServices::reportedProgress("ach_b"), 100) << "clamped";
    EXPECT_TRUE(Prefs::hasKey(GameServices::progressKey("ach_a"))) << "kept in the preference store";
}

TEST_F(GameServicesTest, AchievementsScreenMarksRecordedAndReportedOnes) {
    GameServices::authenticate(nullptr);
    runSeconds(0.6f);
    GameServices::reportProgress("reported", 100, nullptr);
    // The first row is marked by the flag passed in, the second by the progress reported above,
    // and the third by neither.
    GameServices::showAchievementsUI({{"recorded", "甲", "一", true}, {"reported", "乙", "二", false}, {"none", "丙", "三", false}});
    ASSERT_TRUE(GameServices::achievementsUIShown());
    SceneObject* list = OverlayWidgets::find("Achievements")->find("Card/List");
    ASSERT_NE(list, nullptr);
    // Rows count from 0, and the Earned child exists only in a marked row.
    auto marked = [&](int row) { return list->find("Row" + std::to_string(row) + "/Earned") != nullptr; };
    EXPECT_TRUE(marked(0));
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(list->find("Row2/Icon")->getComponent<ui::Image>()->sprite, "icon:f023");
}

} // namespace
} // namespace pr
