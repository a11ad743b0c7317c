/*
 * Checks what the level and mode panels show for given stored progress: open and locked cards,
 * star icons, star totals and the hint about unlocking a mode. The panels read the store when they
 * become active, so a test writes its progress first and then hides and shows the panel to refresh
 * it. Progress lives in two kinds of values per mode, a frontier up to which levels are open and a
 * star count for each level, and stars beyond the frontier do not count.
 */
#include "FrontendFixture.h"

#include "frontend/LevelSelection.h"
#include "frontend/ModeSelection.h"
#include "shell/PlayerPrefHelper.h"

#include <algorithm>
#include <vector>

using pr::Prefs;
using H = PlayerPrefHelper;

namespace {

// The first-run progress the game manager writes.
void firstRun() {
    H::setModeUnlocked(1);
    H::setLevelUnLocked(1, 1);
    H::setLevelUnLocked(2, 1);
}

// Level numbers start at 1, so the first value in the list belongs to level 1. Levels past the end
// of the list are not written.
void storeStars(int mode, const std::vector<int>& stars) {
    for (size_t i = 0; i < stars.size(); ++i) H::setLevelStar(mode, static_cast<int>(i) + 1, stars[i]);
}

// The level panel with twenty cards as the scene lays them out, hidden until shown.
class LevelSelectionTest : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        panel = make("Levels");
        // Switched off before the component is added, so the panel is first activated by show,
        // when its fields and cards are in place.
        panel->setActive(false);
        levels = panel->addComponent<LevelSelection>();
        levels->mode1 = make("Mode1Grid", panel);
        levels->mode2 = make("Mode2Grid", panel);
        levels->unlockModeInfo = make("Hint", panel);
        levels->unlockModeInfo->setActive(false);
        levels->StarText = text("StarText", panel);
        // The object names and nesting matter: the lookups below find the cards, locks and stars
        // by path, so a renamed object would give a null result.
        pr::SceneObject* container = make("Cards", levels->mode1.get());
        for (int n = 1; n <= 20; ++n) {
            pr::SceneObject* card = make("Card" + std::to_string(n), container);
            make("LevelLocked", card);
            pr::SceneObject* stars = make("Stars", make("BottomPanel", card));
            for (int s = 0; s < 3; ++s) image("Star" + std::to_string(s), stars)->object().setActive(false);
        }
    }
    // Activating a panel that is already active would change nothing, so it is switched off first
    // to make it read the store again.
    void show() {
        panel->setActive(false);
        panel->setActive(true);
    }
    pr::SceneObject* card(int n) { return levels->mode1->find("Cards/Card" + std::to_string(n)); }
    bool locked(int n) { return card(n)->find("LevelLocked")->activeSelf(); }
    int starsShown(int n) {
        int shown = 0;
        for (int s = 0; s < 3; ++s) shown += card(n)->find("BottomPanel/Stars/Star" + std::to_string(s))->activeSelf();
        return shown;
    }

    pr::SceneObject* panel = nullptr;
    LevelSelection* levels = nullptr;
};

TEST_F(LevelSelectionTest, FreshProgressShowsTheFirstCardOpenAndTheHint) {
    firstRun();
    show();
    EXPECT_EQ(levels->allLevels.size(), 20u);
    EXPECT_FALSE(locked(1));
    EXPECT_EQ(starsShown(1), 0);
    for (int n = 2; n <= 20; ++n) EXPECT_TRUE(locked(n)) << n;
    EXPECT_FALSE(card(2)->find("BottomPanel")->activeSelf());
    EXPECT_EQ(levels->StarText->text, "0");
    EXPECT_TRUE(levels->unlockModeInfo->activeSelf());
}

TEST_F(LevelSelectionTest, CardsShowTheStoredStarsUpToTheFrontier) {
    firstRun();
    H::setLevelUnLocked(1, 5);
    // The total is 3 + 2 + 1 + 0 + 0 = 6. Counting locked level 6 as well would give 9.
    storeStars(1, {3, 2, 1, 0, 0, 3});  // level 6 is locked: its stars count nowhere
    Prefs::setInt(H::CURRENT_MODE, 2);
    show();
    EXPECT_EQ(Prefs::getInt(H::CURRENT_MODE), 1);
    const int expected[] = {3, 2, 1, 0, 0};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(locked(n)) << n;
        EXPECT_EQ(starsShown(n), expected[n - 1]) << n;
    }
    for (int n = 6; n <= 20; ++n) EXPECT_TRUE(locked(n)) << n;
    EXPECT_EQ(levels->StarText->text, "6");
}

// Both levels are open, so it is the values 4 and -1 that leave the cards without icons. The total
// treats a value above 3 differently and counts it as three, as the clamping test below shows.
TEST_F(LevelSelectionTest, AStarValueOutOfRangeShowsNoStars) {
    firstRun();
    H::setLevelUnLocked(1, 2);
    storeStars(1, {4, -1});
    show();
    EXPECT_EQ(starsShown(1), 0);
    EXPECT_EQ(starsShown(2), 0);
}

TEST_F(LevelSelectionTest, TheHintShowsBelowThirtyFiveStarsAndIsLeftAloneFromThere) {
    firstRun();
    H::setLevelUnLocked(1, 12);
    // Eleven levels with 3 stars and one with 1 make 33 + 1 = 34, one short of the limit. Raising
    // level 12 to 2 stars gives exactly 35.
    storeStars(1, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1});  // 34
    show();
    EXPECT_TRUE(levels->unlockModeInfo->activeSelf());
    H::setLevelStar(1, 12, 2);  // 35
    show();
    EXPECT_TRUE(levels->unlockModeInfo->activeSelf()) << "as the last showing left it";
    // Switched off by hand because the panel does not touch the hint from 35 stars on. It stays
    // off now just as it stayed on before.
    levels->unlockModeInfo->setActive(false);
    show();
    EXPECT_FALSE(levels->unlockModeInfo->activeSelf());
    EXPECT_EQ(levels->StarText->text, "35");
}

TEST_F(LevelSelectionTest, StoredValuesOutOfRangeShowClampedAndStayStored) {
    struct Case {
        const char* what;
        int unlocked;
        std::vector<int> stars;
        const char* total;
        bool hint;
    };
    // In the first case twelve levels hold 3 stars and the other eight have none stored, so
    // opening all twenty still gives 36. In the third case -7 counts as 0 and leaves 0 + 2 = 2.
    const Case cases[] = {
        {"a frontier far past the last level opens all twenty", 2147483647, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, "36", false},
        {"a huge star value counts as three and keeps the hint", 1, {1000000}, "3", true},
        {"a negative star value counts as none", 2, {-7, 2}, "2", true},
        {"a negative frontier is raised to the first level as always", -5, {3}, "3", true},
    };
    for (const Case& c : cases) {
        store.deleteAll();
        // Written under the raw key so that the value under test is in the store exactly as given.
        Prefs::setInt("ZarmekUNLOCK_LEVEL1", c.unlocked);
        storeStars(1, c.stars);
        // The panel leaves the hint as it was from 35 stars on, so it is reset here; otherwise the
        // first case would depend on the state before it.
        levels->unlockModeInfo->setActive(false);
        show();
        EXPECT_EQ(levels->StarText->text, c.total) << c.what;
        EXPECT_EQ(levels->unlockModeInfo->activeSelf(), c.hint) << c.what;
        EXPECT_EQ(locked(20), c.unlocked < 20) << c.what;
        EXPECT_EQ(Prefs::getInt("ZarmekUNLOCK_LEVEL1"), std::max(c.unlocked, 1)) << c.what << ": only raised, never cut";
        EXPECT_EQ(H::getLevelStar(1, 1), c.stars[0]) << c.what;
    }
}

TEST_F(LevelSelectionTest, HidingThePanelHidesBothGrids) {
    firstRun();
    show();
    // Turned on by hand so that there are two grids for the panel to hide.
    levels->mode2->setActive(true);
    panel->setActive(false);
    EXPECT_FALSE(levels->mode1->activeSelf());
    EXPECT_FALSE(levels->mode2->activeSelf());
}

TEST_F(FrontendFixture, ModeTilesShowStarTotalsAndLocks) {
    pr::SceneObject* panel = make("Modes");
    panel->setActive(false);
    auto* modes = panel->addComponent<ModeSelection>();
    // The three lists run in parallel, with mode m at index m - 1, so index 1 below means mode 2.
    for (int m = 1; m <= 2; ++m) {
        pr::SceneObject* tile = make("Tile" + std::to_string(m), panel);
        modes->mode.emplace_back(tile);
        modes->starsTextMode.emplace_back(text("Stars", tile));
        modes->lokedImages.emplace_back(image("Lock", tile));
    }
    firstRun();
    panel->setActive(true);
    EXPECT_EQ(modes->starsTextMode[0]->text, "0");
    EXPECT_EQ(modes->starsTextMode[1]->text, "0");
    EXPECT_FALSE(modes->lokedImages[0]->object().activeSelf());
    EXPECT_TRUE(modes->lokedImages[1]->object().activeSelf());
    // Showing the tiles while mode 2 is locked must not mark the prompt as shown. The mark appears
    // below, once they are shown with mode 2 unlocked.
    EXPECT_FALSE(H::isUnlockModePromptShown());

    H::setLevelUnLocked(1, 3);
    storeStars(1, {3, 3, 2});
    storeStars(2, {2, 1});  // mode 2 counts its own stars while still locked
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(modes->starsTextMode[0]->text, "8");
    EXPECT_EQ(modes->starsTextMode[1]->text, "2");

    H::setModeUnlocked(2);
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_FALSE(modes->lokedImages[1]->object().activeSelf());
    EXPECT_TRUE(H::isUnlockModePromptShown());

    // A frontier out of range counts only the levels that exist.
    Prefs::setInt("ZarmekUNLOCK_LEVEL2", 2147483647);
    // Stars are stored for 25 levels, but only twenty exist and each counts for at most three,
    // which gives 20 * 3 = 60. Clamping the total as well as the frontier keeps the sum from
    // overflowing.
    storeStars(2, std::vector<int>(25, 1000000));
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(modes->starsTextMode[1]->text, "60");
}

} // namespace
