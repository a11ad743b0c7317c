#pragma once
// The driving game's keys in the preference store. Every key name lives here;
// the mission components read and write them through these names. A key
// written as prefix + n is the prefix followed by the decimal index n.
#include "driving/PlayMode.h"

#include <string>
#include <string_view>

namespace DrivingPrefs {

inline constexpr std::string_view FirstRun = "FirstRun";
inline constexpr std::string_view Mode = "Mode";
inline constexpr std::string_view CarID = "CarID";
inline constexpr std::string_view Tcoins = "Tcoins";
inline constexpr std::string_view controll = "controll";
inline constexpr std::string_view GMusic = "GMusic";
inline constexpr std::string_view VSound = "VSound";
inline constexpr std::string_view vibration = "vibration";
inline constexpr std::string_view pauseback = "pauseback";
inline constexpr std::string_view ArrivalHelp = "ArrivalHelp";
inline constexpr std::string_view TDistance = "TDistance";
inline constexpr std::string_view TravelledDistance = "TravelledDistance";
inline constexpr std::string_view TimeSpend = "TimeSpend";
inline constexpr std::string_view life = "life";
inline constexpr std::string_view Quality = "Quality";
inline constexpr std::string_view BusBuy = "BusBuy";
inline constexpr std::string_view TruckBuy = "TruckBuy";
inline constexpr std::string_view unlockFree = "unlockFree";
inline constexpr std::string_view name = "name";
inline constexpr std::string_view Car = "Car";  // + car index: 3 when owned

inline constexpr std::string_view ArrivalLevelID = "ArrivalLevelID";
inline constexpr std::string_view ArrivalLevelNum = "ArrivalLevelNum";
inline constexpr std::string_view CkPointLevelID = "CkPointLevelID";
inline constexpr std::string_view CkPointLevelNum = "CkPointLevelNum";
inline constexpr std::string_view ParkingLevelID = "ParkingLevelID";
inline constexpr std::string_view ParkingLevelNum = "ParkingLevelNum";
inline constexpr std::string_view LevelStarAR = "LevelStarAR";
inline constexpr std::string_view LevelStarCK = "LevelStarCK";
inline constexpr std::string_view LevelStarPK = "LevelStarPK";
inline constexpr std::string_view ArrivalMinutes = "ArrivalMinutes";
inline constexpr std::string_view ArrivalSeconds = "ArrivalSeconds";

// The keys of one mode that keeps levels: its current level, its unlock
// counter, its star prefix and its time-record prefixes; and how many levels
// it has.
struct LevelKeys {
    std::string_view levelId, levelNum, starPrefix, minutesPrefix, secondsPrefix;
    int levels;
};

// Null for free roaming and Training, which keep no levels.
const LevelKeys* levelKeys(PlayMode mode);

std::string indexed(std::string_view prefix, int n);

// Stored indices and counters are read within what they can mean, so a
// stray value never picks a level or car that does not exist nor drives a
// loop past the game's own range; what is stored stays as it is.

// The current level index of a mode that keeps levels, else 0. An index
// outside the mode's levels reads as its first level.
int currentLevel(PlayMode mode);

// How many levels of a mode that keeps levels are unlocked (0 up to all of
// them), else 0.
int unlockedLevels(PlayMode mode);

// A part of a recorded time, read as 0 up to `highest`; a value that is no
// number reads as 0.
float recordPart(std::string_view key, float highest);

// The selected car as an index into `cars` cars; a car that is not there
// reads as car 0, which every player owns.
int carId(int cars);

// Unlocks the level after the current one when the current one is the
// highest unlocked; replaying an earlier level unlocks nothing.
void unlockNext(PlayMode mode);

} // namespace DrivingPrefs
