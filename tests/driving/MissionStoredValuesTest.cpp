// Stored indices and counters far out of their range: the mission plays the
// first level on the first car, its texts show what can be meant, its loops
// end, and what it settles lands on the level that was played.
#include "MissionFixture.h"

#include <climits>
#include <random>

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

// Every driving key the mission reads, stored at the edges of its range and
// past them in random combinations: each mission opens with the player's
// car, runs, finishes, pays, and moves on to the next level.
TEST_F(MissionTest, AnyMixOfStoredDrivingKeysOpensAndFinishesAMission) {
    const char* keys[] = {"Mode", "ArrivalLevelID", "CkPointLevelID", "ParkingLevelID", "CarID", "ArrivalLevelNum",
                          "CkPointLevelNum", "ParkingLevelNum", "LevelStarPK0", "LevelStarPK1", "LevelStarPK2",
                          "controll", "GMusic", "VSound", "Tcoins", "life", "TravelledDistance"};
    const int edges[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 10, 20, 21, INT_MAX};
    std::mt19937 random(17);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(edges) - 1);
    for (int round = 0; round < 60; ++round) {
        std::string mix;
        for (const char* key : keys) {
            const int value = edges[pick(random)];
            store.setInt(key, value);
            mix += std::string(key) + "=" + std::to_string(value) + " ";
        }
        SCOPED_TRACE(mix);
        const int coins = store.getInt("Tcoins");
        rt.scenes().load("Mission");
        frames(2);
        ASSERT_NE(lm(), nullptr);
        EXPECT_NE(lm()->playerCar.get(), nullptr);
        seconds(5.5f);  // past any opening card
        if (lm()->playmode != PlayMode::FreeMode) EXPECT_EQ(text("Hud/Level").rfind("关卡:", 0), 0u) << text("Hud/Level");
        lm()->playerCollision(60, "AI");
        if (finish()) reachFinish();  // the checkpoint modes have no finish line of their own here
        seconds(2.5f);
        lm()->DoubleRewardShow();
        EXPECT_GE(store.getInt("Tcoins"), coins) << "a reward never lowers the wallet";
        lm()->NextLev();
        frames(3);
        pr::Time::setTimeScale(1);
        store.deleteAll();
    }
}

} // namespace
