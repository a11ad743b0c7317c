#pragma once
// Turns a watched rewarded video into its reward. The publishing SDK hands
// the video's reward key back to its receiver; the seven keys the game asks
// for are registered there once, at start-up, each with the action it pays:
//
//   "AddBullet", "AddTime"  continue the failed level (the level menus' stored
//                           continue type decides bullets or time)
//   "AddMoney500"           wallet + 500
//   "UnlockFree"            the garage unlocks and enters free roaming
//   "DoubleReward"          the finished level's coins are paid again
//   "GetCoinFree"           wallet + 500, then the chosen level loads
//   "AddMoney1000"          wallet + 1000
//
// Every action grants nothing for an empty key or when the screen it calls
// is not live.
#include "platform/services/NativeMsgReceiver.h"

#include <string>

class RewardRouter {
public:
    // Registers the seven keys on a receiver; false if any was already taken.
    static bool registerRewards(pr::NativeMsgReceiver& receiver);

    static void continueLevel(const std::string& key);
    static void addMoney500(const std::string& key);
    static void unlockFreeMode(const std::string& key);
    static void doubleReward(const std::string& key);
    static void coinsBeforeLevel(const std::string& key);
    static void addMoney1000(const std::string& key);
};
