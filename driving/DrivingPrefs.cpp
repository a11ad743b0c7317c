/*
 * Maps each mode to its key set and reads stored numbers within valid limits, so callers can index
 * with the results.
 */
#include "driving/DrivingPrefs.h"

#include "platform/prefs/Prefs.h"

#include <algorithm>
#include <cmath>

namespace DrivingPrefs {

const LevelKeys* levelKeys(PlayMode mode) {
    // Static, so the returned pointers stay valid for the whole run.
    static constexpr LevelKeys arrival{ArrivalLevelID, ArrivalLevelNum, LevelStarAR, ArrivalMinutes, ArrivalSeconds, 21};
    static constexpr LevelKeys checkpoint{CkPointLevelID, CkPointLevelNum, LevelStarCK, "CkPointMinutes", "CkPointSeconds", 11};
    static constexpr LevelKeys parking{ParkingLevelID, ParkingLevelNum, LevelStarPK, "ParkingMinutes", "ParkingSeconds", 10};
    switch (mode) {
    case PlayMode::Arrivial: return &arrival;
    case PlayMode::Checkpoint: return &checkpoint;
    case PlayMode::Parking: return &parking;
    default: return nullptr;
    }
}

std::string indexed(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

namespace {
int indexBelow(std::string_view key, int count) {
    const int stored = pr::Prefs::getInt(key);
    // With Parking's 10 levels, a stored 9 is kept and a stored 10 reads as 0.
    return stored >= 0 && stored < count ? stored : 0;
}
} // namespace

int currentLevel(PlayMode mode) {
    const LevelKeys* keys = levelKeys(mode);
    return keys ? indexBelow(keys->levelId, keys->levels) : 0;
}

int unlockedLevels(PlayMode mode) {
    const LevelKeys* keys = levelKeys(mode);
    return keys ? std::clamp(pr::Prefs::getInt(keys->levelNum), 0, keys->levels) : 0;
}

float recordPart(std::string_view key, float highest) {
    const float stored = pr::Prefs::getFloat(key);
    // The finite test comes first because clamping would let a NaN through.
    return std::isfinite(stored) ? std::clamp(stored, 0.0f, highest) : 0.0f;
}

int carId(int cars) { return indexBelow(CarID, cars); }

// The counter is compared as stored: the current level is at most the last
// one, so the sum cannot wrap, and a counter already past it is left alone.
void unlockNext(PlayMode mode) {
    const LevelKeys* keys = levelKeys(mode);
    if (!keys) return;
    const int unlocked = pr::Prefs::getInt(keys->levelNum);
    // Level index 4 with 5 unlocked raises the counter to 6; index 2 leaves it at 5. Finishing
    // Arrival's last index, 20, can store 22, which unlockedLevels still reads as 21.
    if (currentLevel(mode) + 1 == unlocked) pr::Prefs::setInt(keys->levelNum, unlocked + 1);
}

} // namespace DrivingPrefs
