/*
 * Checks how achievements pass between the preference store and the game services: an unlock is
 * stored at once, but reaches the services only when the player is signed in. The fixture gives
 * the achievements distinct names and IDs first, because the names serve as preference keys and
 * the IDs as report keys. Sign-in completes after a delay, so tests that need it run frames until
 * it is through.
 */
#include "FrontendFixture.h"

#include "frontend/Check_Achievements.h"
#include "frontend/CommanPanel.h"
#include "platform/services/OverlayWidgets.h"
#include "shell/PlayerPrefHelper.h"

using pr::GameServices;
using pr::Prefs;

namespace {

class AchievementsTest : public FrontendFixture {
protected:
    // Fills the fields through the member pointers of the achievement table. The index advances
    // only in the second assignment, so a name and its ID share a number, as in ach0 and id0.
    void SetUp() override {
        FrontendFixture::SetUp();
        ach = rt.createObject("Achievements")->addComponent<Check_Achievements>();
        int i = 0;
        for (const Check_Achievements::Achievement& a : Check_Achievements::achievements()) {
            ach->*a.name = "ach" + std::to_string(i);
            ach->*a.id = "id" + std::to_string(i++);
        }
    }
    void signIn() {
        GameServices::authenticate(nullptr);
        // The fixture sets a sign-in delay of 0.5 s, so 0.6 s of frames is enough to outlast it.
        runSeconds(0.6f);
        ASSERT_TRUE(GameServices::isAuthenticated());
    }
    Check_Achievements* ach = nullptr;
};

TEST_F(AchievementsTest, AnnouncementsAreStoredAndReportedOnlyWhenSignedIn) {
    ach->UnlockAchievements(ach->Survivor, ach->Survivor_ID);
    EXPECT_EQ(Prefs::getInt(ach->Survivor), 1);
    EXPECT_EQ(GameServices::reportedProgress(ach->Survivor_ID), 0);
    // An empty name would become an empty preference key, so nothing may be stored for it.
    ach->UnlockAchievements("", "id-without-name");
    EXPECT_FALSE(Prefs::hasKey(""));

    signIn();
    ach->UnlockAchievements(ach->Weapon_master, ach->Weapon_master_ID);
    EXPECT_EQ(GameServices::reportedProgress(ach->Weapon_master_ID), 100);
}

TEST_F(AchievementsTest, CheckReportsEveryEarnedFlagAndNothingElse) {
    ach->CheckAchivments();
    Prefs::setInt(ach->Survivor, 1);
    Prefs::setInt(ach->Mode1_champion, 2);  // not exactly 1: not earned
    ach->CheckAchivments();
    EXPECT_EQ(GameServices::reportedProgress(ach->Survivor_ID), 0) << "signed out";
    signIn();
    ach->CheckAchivments();
    for (const Check_Achievements::Achievement& a : Check_Achievements::achievements())
        EXPECT_EQ(GameServices::reportedProgress(ach->*a.id), ach->*a.id == ach->Survivor_ID ? 100 : 0) << ach->*a.id;
}

TEST_F(AchievementsTest, LogInShowsTheDefaultNameUntilTheSignInCompletes) {
    auto* frame = make("Frame")->addComponent<CommanPanel>();
    frame->UserNameText = text("Name");
    ach->LogIn();
    // One frame of 0.05 s is well inside the sign-in delay, so the default name must still be
    // showing.
    rt.frame(0.05f);
    EXPECT_EQ(frame->UserNameText->text, "玩家");
    runSeconds(0.6f);
    EXPECT_EQ(ach->profileName, GameServices::systemUserName());
    EXPECT_EQ(frame->UserNameText->text, GameServices::systemUserName());
    EXPECT_EQ(Prefs::getString(PlayerPrefHelper::PLAYER_NAME), GameServices::systemUserName());
}

// The two marked rows get there by different ways: row 0 was stored while signed out, and row 5
// was reported straight to the services without a stored flag. Either is enough for the Earned
// mark.
TEST_F(AchievementsTest, TheListMarksAnnouncedAndReportedAchievements) {
    ach->UnlockAchievements(ach->Complete_1st_mission, ach->Complete_1st_mission_ID);
    signIn();
    GameServices::reportProgress(ach->Weapon_expert_ID, 100, nullptr);
    ach->ShowAchievements();
    pr::SceneObject* list = pr::OverlayWidgets::find("Achievements")->find("Card/List");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 10);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(list->child(row)->find("Earned") != nullptr, row == 0 || row == 5) << row;
}

TEST_F(AchievementsTest, OnlyTheFirstComponentLives) {
    auto* second = rt.createObject("Achievements2")->addComponent<Check_Achievements>();
    EXPECT_EQ(Check_Achievements::instance(), ach);
    EXPECT_NE(Check_Achievements::instance(), second);
}

} // namespace
