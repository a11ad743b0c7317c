#include "driving/DrivingPrefs.h"

#include "platform/prefs/Prefs.h"


namespace DrivingPrefs {

const LevelKeys* levelKeys(PlayMode mode) {
    static constexpr LevelKeys arrival{ArrivalLevelID, ArrivalLevelNum, LevelStarAR, ArrivalMinutes, ArrivalSeconds};
    static constexpr LevelKeys checkpoint{CkPointLevelID, CkPointLevelNum, LevelStarCK, "CkPointMinutes", "CkPointSeconds"};
    static constexpr LevelKeys parking{ParkingLevelID, ParkingLevelNum, LevelStarPK, "ParkingMinutes", "ParkingSeconds"};
    switch (mode) {
    case PlayMode::Arrivial: return &arrival;
    case PlayMode::Checkpoint: return &checkpoint;
    case PlayMode::Parking: return &parking;
    default: return nullptr;
    }
}

std::string indexed(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

int currentLevel(PlayMode mode) {
    const LevelKeys* keys = levelKeys(mode);
    return keys ? pr::Prefs::getInt(keys->levelId) : 0;
}

void unlockNext(PlayMode mode) {
    const LevelKeys* keys = levelKeys(mode);
    if (!keys) return;
    const int unlocked = pr::Prefs::getInt(keys->levelNum);
    if (pr::Prefs::getInt(keys->levelId) + 1 == unlocked) pr::Prefs::setInt(keys->levelNum, unlocked + 1);
}

} // namespace DrivingPrefs
