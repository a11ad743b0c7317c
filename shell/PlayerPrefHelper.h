#pragma once
// What the preference store keeps for the shooting range, and the coin wallet
// both games share. Every key name lives here; other classes that read or
// write a key directly use these names.
// Nothing is cached: each call reads or writes the store when it is made, so
// two screens touching the same key always agree. Flags are ints that count
// as set only when they hold exactly 1; a missing key reads as 0 or "".
#include <string>
#include <string_view>

class PlayerPrefHelper {
public:
    // Prefix of every shooting-range key except CURRENT_LEVEL, PLAYER_NAME
    // and the wallet. The fixed keys below are written out in full so they are
    // constants, ready before any other static initialiser may read them.
    static constexpr std::string_view NAME = "Zarmek";

    static constexpr std::string_view SELECTED_GUN_INDEX = "ZarmekSELECTED_GUN_INDEX";
    static constexpr std::string_view IS_ACCELEROMETER_ON = "ZarmekIS_ACCELEROMETER_ON";
    // The mixed-case "Is_" is the stored key; existing stores depend on it.
    static constexpr std::string_view IS_MUSIC_ON = "ZarmekIs_MUSIC_ON";
    static constexpr std::string_view IS_SOUND_ON = "ZarmekIS_SOUND_ON";
    static constexpr std::string_view IS_VIBRATION_ON = "ZarmekIS_VIBRATION_ON";
    static constexpr std::string_view CURRENT_MODE = "ZarmekCURRENT_MODE";
    static constexpr std::string_view CURRENT_LEVEL = "CURRENT_LEVEL";
    static constexpr std::string_view IS_FIRST_TIME_OPEN = "ZarmekIS_FIRST_TIME_OPEN";
    static constexpr std::string_view PLAYER_NAME = "name";
    static constexpr std::string_view Professional_Skills_enhancement_counter =
        "ZarmekProfessional_Skills_enhancement_counter";
    // Shared with the driving game, so coins earned in one are spent in the other.
    static constexpr std::string_view GAME_MONEY = "Tcoins";

    static constexpr int LEVELS_PER_MODE = 20;
    static constexpr int MOST_STARS = 3;

    // Modes and levels count from 1, guns and skins from 0. The unlocked
    // level, the star total and the wallet are read clamped to what they can
    // mean (0..20 levels, 0..3 stars a level, no debt), so a stray stored
    // value never drives a loop or a display past the game's own range;
    // what is stored stays as it is. A single level's stars are read as
    // stored: a card shows none for a value it cannot show.
    static int getLevelStar(int mode, int level);
    static void setLevelStar(int mode, int level, int star);
    // The stars of levels 1 up to the highest unlocked one.
    static int getStarTotal(int mode);

    // Moves the mode's unlocked frontier up to `level`; a level already behind
    // the frontier counts as a replay instead (see the .cpp).
    static void setLevelUnLocked(int mode, int level);
    static int getLevelUnlocked(int mode);

    static void setModeUnlocked(int mode);
    static bool getModeUnlocked(int mode);

    // The wallet of both games. Callers check the balance before spending, and
    // a stored value below 0 reads as 0.
    static int getGameMoney();
    static void setGameMoney(int Money);
    // Every credit (rewards of either game, videos, free coins) goes through
    // here: a balance near the int limit stops at INT_MAX instead of wrapping.
    static void addGameMoney(int coins);
    // The sum of two coin amounts, held inside the int range.
    static int addCoins(int balance, int coins);

    static int getGunUpgradeIndex(std::string_view GunName);
    static void setGunUpgradeIndex(std::string_view GunName, int Index);

    static int getGunSkinIndex(int GunIndex);
    static void setGunSkinIndex(int GunIndex, int Index);

    static void setGunSkinUnLocked(int GunIndex, int skinIndex);
    static bool isGunSkinUnLocked(int GunIndex, int skinIndex);

    static void setGunUnLocked(std::string_view GunName);
    static bool isGunUnlocked(std::string_view GunName);

    static void setUnlockModePromptShown();
    static bool isUnlockModePromptShown();

    static void setTutorialDone();
    static bool isTutorialDone();

private:
    static constexpr std::string_view UNLOCK_MODE_PROMPT_SHOWN = "ZarmekUnlockModePromptShown";
    static constexpr std::string_view TUTORIAL_DONE = "ZarmekTUTORIAL_DONE";

    static std::string levelStarKey(int mode, int level);
    static std::string levelUnlockKey(int mode);
    static std::string modeUnlockKey(int mode);
    static std::string gunUpgradeKey(std::string_view GunName);
    static std::string gunSkinIndexKey(int GunIndex);
    static std::string gunSkinUnlockKey(int GunIndex, int skinIndex);
    static std::string gunUnlockKey(std::string_view GunName);

    static bool isFlagSet(std::string_view key);
    static void setFlag(std::string_view key);
};
