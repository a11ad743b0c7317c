// Stored indices and counters far out of their range: the mission plays the
// first level on the first car, its texts show what can be meant, its loops
// end, and what it settles lands on the level that was played.
#include "MissionFixture.h"

#include <climits>

namespace {

TEST_F(MissionTest, OutOfRangeStoredIndicesPlayTheFirstLevelOnTheFirstCar) {
    for (const int stored : {-1, 21, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(stored);
        store.setInt("CarID", stored);
        store.setInt("ParkingLevelNum", stored);  // counted through for the achievement when the mission starts
        store.setInt("ArrivalLevelNum", 1);
        store.setInt("Tcoins", INT_MAX - 5);
        LevelManagerCrime* m = play(1, stored);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->playerCar.get(), obj("PlayerCar"));
        EXPECT_TRUE(obj("PlayerCar")->activeSelf());
        EXPECT_FALSE(m->isEmergencyLevel);
        EXPECT_TRUE(shown("Levels/L0"));
        EXPECT_EQ(text("Hud/Level"), "关卡: 01");

        seconds(5.1f);  // level 0's tutorial card
        seconds(1);
        reachFinish();
        seconds(2.1f);
        ASSERT_TRUE(shown("Hud/Complete"));
        EXPECT_EQ(store.getInt("LevelStarAR0"), finish()->StarCounter);
        EXPECT_EQ(store.getInt("ArrivalLevelNum"), 2) << "level 0 was played, so level 1 opens";
        EXPECT_TRUE(store.hasKey("ArrivalMinutes0"));
        EXPECT_EQ(store.getInt("Tcoins"), INT_MAX) << "the reward stops at the largest wallet";
        m->DoubleRewardShow();
        EXPECT_EQ(store.getInt("Tcoins"), INT_MAX);
        // Only what the mission itself writes changed.
        EXPECT_EQ(store.getInt("CarID"), stored);
        EXPECT_EQ(store.getInt("ArrivalLevelID"), stored);
        EXPECT_EQ(store.getInt("ParkingLevelNum"), stored);
        store.deleteAll();
    }
}

} // namespace
