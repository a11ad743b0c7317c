/*
 * Builds the store key for each kind of progress and reads or writes the int kept under it. A
 * value's reader and writer share one key builder or constant, so they cannot drift apart;
 * changing a key's text would cut players off from progress saved under the old one. Flags pass
 * through setFlag and isFlagSet. Some numbers are clamped by storedWithin on reading while others
 * come back raw, so callers of the raw ones must check the range themselves.
 */
#include "shell/PlayerPrefHelper.h"

#include "platform/prefs/Prefs.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

// Numbers are appended in plain decimal with no padding or separator
// ("ZarmekSTAR_MODE1LEVEL11"); gun names exactly as the gun is configured.
namespace {

std::string prefixed(std::string_view suffix) {
    return std::string(PlayerPrefHelper::NAME).append(suffix);
}

// Clamps only the answer: a stored 25 read within 0..20 gives 20, and the store still holds 25.
int storedWithin(std::string_view key, int lowest, int highest) {
    return std::clamp(pr::Prefs::getInt(key), lowest, highest);
}

} // namespace

// The word between the numbers keeps keys apart: mode 1 level 11 and mode 11 level 1 would
// otherwise both end in 111.
std::string PlayerPrefHelper::levelStarKey(int mode, int level) {
    return prefixed("STAR_MODE") + std::to_string(mode) + "LEVEL" + std::to_string(level);
}

std::string PlayerPrefHelper::levelUnlockKey(int mode) {
    return prefixed("UNLOCK_LEVEL") + std::to_string(mode);
}

std::string PlayerPrefHelper::modeUnlockKey(int mode) {
    return prefixed("UNLOCK_MODE") + std::to_string(mode);
}

std::string PlayerPrefHelper::gunUpgradeKey(std::string_view GunName) {
    return prefixed("UPGRADE_INDEX").append(GunName);
}

// Skins are keyed by gun index, while upgrades and gun unlocks use the gun's name. Reordering the
// guns would therefore hand saved skins to other guns.
std::string PlayerPrefHelper::gunSkinIndexKey(int GunIndex) {
    return prefixed("SKIN_INDEX") + std::to_string(GunIndex);
}

// Gun 1 with skin 2 gives "ZarmekGUN_1_SKIN_UNLOCKED2".
std::string PlayerPrefHelper::gunSkinUnlockKey(int GunIndex, int skinIndex) {
    return prefixed("GUN_") + std::to_string(GunIndex) + "_SKIN_UNLOCKED" + std::to_string(skinIndex);
}

std::string PlayerPrefHelper::gunUnlockKey(std::string_view GunName) {
    return prefixed("GUN_UNLOCKED").append(GunName);
}

// Only exactly 1 counts, so a stray value never unlocks anything.
bool PlayerPrefHelper::isFlagSet(std::string_view key) {
    return pr::Prefs::getInt(key) == 1;
}

void PlayerPrefHelper::setFlag(std::string_view key) {
    pr::Prefs::setInt(key, 1);
}

int PlayerPrefHelper::getLevelStar(int mode, int level) {
    return pr::Prefs::getInt(levelStarKey(mode, level));
}

void PlayerPrefHelper::setLevelStar(int mode, int level, int star) {
    pr::Prefs::setInt(levelStarKey(mode, level), star);
}

int PlayerPrefHelper::getStarTotal(int mode) {
    int total = 0;
    // The clamped frontier limits this to 20 reads and, at 3 stars each, a total of 60. A mode
    // with nothing unlocked skips the loop and gives 0.
    for (int level = 1; level <= getLevelUnlocked(mode); ++level)
        total += storedWithin(levelStarKey(mode, level), 0, MOST_STARS);
    return total;
}

// Unlocking a level behind the frontier means an old level was finished
// again; that replay is what the skills counter counts. The frontier itself
// only moves forward.
void PlayerPrefHelper::setLevelUnLocked(int mode, int level) {
    const std::string key = levelUnlockKey(mode);
    // With 5 stored, level 3 adds one to the counter, 6 moves the frontier, and 5 just writes 5
    // again without counting as a replay.
    if (pr::Prefs::getInt(key) > level) {
        pr::Prefs::addInt(Professional_Skills_enhancement_counter, 1);
    } else {
        pr::Prefs::setInt(key, level);
    }
}

int PlayerPrefHelper::getLevelUnlocked(int mode) {
    return storedWithin(levelUnlockKey(mode), 0, LEVELS_PER_MODE);
}

void PlayerPrefHelper::setModeUnlocked(int mode) {
    setFlag(modeUnlockKey(mode));
}

bool PlayerPrefHelper::getModeUnlocked(int mode) {
    return isFlagSet(modeUnlockKey(mode));
}

int PlayerPrefHelper::getGameMoney() {
    return storedWithin(GAME_MONEY, 0, std::numeric_limits<int>::max());
}

// Writes the amount as given; the floor of 0 is applied only when the balance is read.
void PlayerPrefHelper::setGameMoney(int Money) {
    pr::Prefs::setInt(GAME_MONEY, Money);
}

// The balance is read clamped, so a stored -50 credited with 100 becomes 100, not 50.
void PlayerPrefHelper::addGameMoney(int coins) { setGameMoney(addCoins(getGameMoney(), coins)); }

int PlayerPrefHelper::addCoins(int balance, int coins) {
    // Added in 64 bits because overflow of a signed int is undefined. 2147483000 + 1000 is then
    // clamped to 2147483647.
    const std::int64_t sum = std::int64_t{balance} + coins;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// Returned as stored; Gun::readUpgradeIndex fits it to the gun's tables.
int PlayerPrefHelper::getGunUpgradeIndex(std::string_view GunName) {
    return pr::Prefs::getInt(gunUpgradeKey(GunName));
}

void PlayerPrefHelper::setGunUpgradeIndex(std::string_view GunName, int Index) {
    pr::Prefs::setInt(gunUpgradeKey(GunName), Index);
}

// Also returned as stored; Gun::applySkin ignores an index that has no skin.
int PlayerPrefHelper::getGunSkinIndex(int GunIndex) {
    return pr::Prefs::getInt(gunSkinIndexKey(GunIndex));
}

void PlayerPrefHelper::setGunSkinIndex(int GunIndex, int Index) {
    pr::Prefs::setInt(gunSkinIndexKey(GunIndex), Index);
}

void PlayerPrefHelper::setGunSkinUnLocked(int GunIndex, int skinIndex) {
    setFlag(gunSkinUnlockKey(GunIndex, skinIndex));
}

bool PlayerPrefHelper::isGunSkinUnLocked(int GunIndex, int skinIndex) {
    return isFlagSet(gunSkinUnlockKey(GunIndex, skinIndex));
}

void PlayerPrefHelper::setGunUnLocked(std::string_view GunName) {
    setFlag(gunUnlockKey(GunName));
}

bool PlayerPrefHelper::isGunUnlocked(std::string_view GunName) {
    return isFlagSet(gunUnlockKey(GunName));
}

void PlayerPrefHelper::setUnlockModePromptShown() {
    setFlag(UNLOCK_MODE_PROMPT_SHOWN);
}

bool PlayerPrefHelper::isUnlockModePromptShown() {
    return isFlagSet(UNLOCK_MODE_PROMPT_SHOWN);
}

void PlayerPrefHelper::setTutorialDone() {
    setFlag(TUTORIAL_DONE);
}

bool PlayerPrefHelper::isTutorialDone() {
    return isFlagSet(TUTORIAL_DONE);
}
