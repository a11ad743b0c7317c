/*
 * Pins down how the static helper stores progress: under which keys, with what defaults and with
 * what rules for coins and unlocked levels. Each test writes on one side and reads on the other,
 * through the helper or straight from the store, so a setter and getter that share the same wrong
 * key would still fail. The tables of cases clear the store before each row where leftovers would
 * matter. The exact key strings count, because existing saves are found only by them.
 */
#include "shell/PlayerPrefHelper.h"

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every test works on a fresh store in memory, installed for the static calls.
class PlayerPrefHelperTest : public ::testing::Test {
protected:
    void SetUp() override { pr::Prefs::use(&store); }
    void TearDown() override { pr::Prefs::use(nullptr); }

    // The helper's calls are static and reach this store through the installed pointer, which is
    // why TearDown removes it before the store is destroyed.
    pr::PrefStore store;
};

using H = PlayerPrefHelper;
// Written out in full, so a changed key in the helper fails the tests below and does not move both
// sides together.
constexpr auto counterKey = "ZarmekProfessional_Skills_enhancement_counter";

// Each getter has to cope with a missing key by itself: numbers read as 0, flags as false and the
// name as empty text.
TEST_F(PlayerPrefHelperTest, EmptyStoreReadsNothingSet) {
    EXPECT_EQ(H::getLevelStar(1, 1), 0);
    EXPECT_EQ(H::getLevelUnlocked(1), 0);
    EXPECT_FALSE(H::getModeUnlocked(2));
    EXPECT_EQ(H::getGameMoney(), 0);
    EXPECT_EQ(H::getGunUpgradeIndex("Sniper"), 0);
    EXPECT_EQ(H::getGunSkinIndex(0), 0);
    EXPECT_FALSE(H::isGunSkinUnLocked(0, 0));
    EXPECT_FALSE(H::isGunUnlocked("Sniper"));
    EXPECT_FALSE(H::isUnlockModePromptShown());
    EXPECT_FALSE(H::isTutorialDone());
    EXPECT_EQ(pr::Prefs::getInt(H::Professional_Skills_enhancement_counter), 0);
    EXPECT_EQ(pr::Prefs::getInt(H::CURRENT_LEVEL), 0);
    EXPECT_EQ(pr::Prefs::getString(H::PLAYER_NAME), "");
    // A getter that stored its default would make a new player's save look as if it had been used.
    EXPECT_TRUE(store.values().empty()) << "reads must not write";
}

// One row for a call that unlocks level 5 of mode 1, with the replay counter at 4 beforehand.
struct UnlockCase {
    const char* what;
    int storedFrontier; // -1: no key yet
    int expectedFrontier;
    int expectedCounter;
};

TEST_F(PlayerPrefHelperTest, CreditsStopAtTheIntLimitInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int balance, credit, expected;
    };
    // The rows surround the limit: kMax - 500 plus 500 lands exactly on it, while kMax - 499 plus
    // 500 would be one too high and has to stay at kMax. Signed overflow is undefined in C++, so
    // the helper must test before it adds.
    for (const Case& c : {Case{200, 500, 700}, Case{kMax - 500, 500, kMax}, Case{kMax - 499, 500, kMax},
                          Case{kMax - 1000, 4480, kMax}, Case{kMax, 1, kMax}, Case{kMax, 0, kMax},
                          // A stored debt reads as an empty wallet, so a credit starts from 0.
                          Case{std::numeric_limits<int>::min(), 500, 500}}) {
        H::setGameMoney(c.balance);
        H::addGameMoney(c.credit);
        EXPECT_EQ(H::getGameMoney(), c.expected) << c.balance << " + " << c.credit;
    }
}

TEST_F(PlayerPrefHelperTest, SetLevelUnLockedMovesFrontierOrCountsReplay) {
    // A frontier of 3 moves up to 5 and one of 5 stays, both without counting. A frontier of 7 is
    // already past level 5, so it is kept and the counter goes from 4 to 5.
    const std::vector<UnlockCase> cases = {
        {"no frontier yet", -1, 5, 4},
        {"frontier behind", 3, 5, 4},
        {"frontier at the level", 5, 5, 4},
        {"frontier ahead: a replay", 7, 7, 5},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.what);
        store.deleteAll();
        // A start other than 0 shows that the counter is increased and not simply set to 1.
        pr::Prefs::setInt(counterKey, 4);
        // For -1 no key is written at all, which tests a missing frontier apart from a stored
        // number.
        if (c.storedFrontier >= 0) pr::Prefs::setInt("ZarmekUNLOCK_LEVEL1", c.storedFrontier);

        H::setLevelUnLocked(1, 5);

        EXPECT_EQ(pr::Prefs::getInt("ZarmekUNLOCK_LEVEL1"), c.expectedFrontier);
        EXPECT_EQ(H::getLevelUnlocked(1), c.expectedFrontier);
        EXPECT_EQ(pr::Prefs::getInt(counterKey), c.expectedCounter);
        EXPECT_FALSE(pr::Prefs::hasKey("ZarmekUNLOCK_LEVEL2")) << "other modes stay untouched";
    }
}

TEST_F(PlayerPrefHelperTest, ReplayCounterStartsFromMissing) {
    pr::Prefs::setInt("ZarmekUNLOCK_LEVEL2", 9);
    // Levels 1 and 8 both lie behind the frontier of 9, so each call counts as a replay and the
    // counter goes from missing to 1 and then 2.
    H::setLevelUnLocked(2, 1);
    H::setLevelUnLocked(2, 8);
    EXPECT_EQ(pr::Prefs::getInt(counterKey), 2);
    EXPECT_EQ(H::getLevelUnlocked(2), 9);
}

// Pairs a key with the two calls that should use it. The arguments are fixed inside the lambdas,
// so one loop can test setters with different parameters.
struct FlagCase {
    const char* key;
    std::function<void()> set;
    std::function<bool()> isSet;
};

// Each flag is written as 1 under its exact key, and only an exact 1 reads as set.
TEST_F(PlayerPrefHelperTest, FlagsUseTheirKeysAndCountOnlyExactlyOne) {
    // Gun and skin numbers have text between them in the key, so gun 1 with skin 10 and gun 11
    // with skin 0 stay apart. The name "AK 47" shows that a space goes into the key unchanged.
    const std::vector<FlagCase> cases = {
        {"ZarmekUNLOCK_MODE2", [] { H::setModeUnlocked(2); }, [] { return H::getModeUnlocked(2); }},
        {"ZarmekUNLOCK_MODE12", [] { H::setModeUnlocked(12); }, [] { return H::getModeUnlocked(12); }},
        {"ZarmekGUN_UNLOCKEDSniper", [] { H::setGunUnLocked("Sniper"); }, [] { return H::isGunUnlocked("Sniper"); }},
        {"ZarmekGUN_UNLOCKEDAK 47", [] { H::setGunUnLocked("AK 47"); }, [] { return H::isGunUnlocked("AK 47"); }},
        {"ZarmekGUN_0_SKIN_UNLOCKED0", [] { H::setGunSkinUnLocked(0, 0); },
         [] { return H::isGunSkinUnLocked(0, 0); }},
        {"ZarmekGUN_1_SKIN_UNLOCKED10", [] { H::setGunSkinUnLocked(1, 10); },
         [] { return H::isGunSkinUnLocked(1, 10); }},
        {"ZarmekGUN_11_SKIN_UNLOCKED0", [] { H::setGunSkinUnLocked(11, 0); },
         [] { return H::isGunSkinUnLocked(11, 0); }},
        {"ZarmekUnlockModePromptShown", [] { H::setUnlockModePromptShown(); },
         [] { return H::isUnlockModePromptShown(); }},
        {"ZarmekTUTORIAL_DONE", [] { H::setTutorialDone(); }, [] { return H::isTutorialDone(); }},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.key);
        store.deleteAll();

        c.set();
        // Exactly one entry means the setter wrote its flag and left nothing under a second key.
        EXPECT_EQ(store.values().size(), 1u);
        EXPECT_EQ(pr::Prefs::getInt(c.key), 1);
        EXPECT_TRUE(c.isSet());

        // Reading any non-zero number as true would pass with 1 alone; 2 and -1 rule that out.
        for (int stray : {2, -1, 0}) {
            pr::Prefs::setInt(c.key, stray);
            EXPECT_FALSE(c.isSet()) << "stored " << stray;
        }
        // The same key now holds text. Its type no longer matches, so the flag must read as unset
        // even though the text looks like 1.
        pr::Prefs::setString(c.key, "1");
        EXPECT_FALSE(c.isSet()) << "a string is not an int flag";
    }
}

// Like the flag rows, but the setter takes the value to store, so that what is written and what is
// read can differ.
struct ValueCase {
    const char* key;
    std::function<void(int)> set;
    std::function<int()> get;
};

// Values go under their exact key and nowhere else; numbers above 9 must not
// run into the neighbouring number ("MODE1LEVEL11" against "MODE11LEVEL1").
TEST_F(PlayerPrefHelperTest, ValuesUseTheirComposedKeys) {
    const std::vector<ValueCase> cases = {
        {"ZarmekSTAR_MODE1LEVEL1", [](int v) { H::setLevelStar(1, 1, v); }, [] { return H::getLevelStar(1, 1); }},
        {"ZarmekSTAR_MODE1LEVEL11", [](int v) { H::setLevelStar(1, 11, v); }, [] { return H::getLevelStar(1, 11); }},
        {"ZarmekSTAR_MODE11LEVEL1", [](int v) { H::setLevelStar(11, 1, v); }, [] { return H::getLevelStar(11, 1); }},
        {"ZarmekSTAR_MODE2LEVEL20", [](int v) { H::setLevelStar(2, 20, v); }, [] { return H::getLevelStar(2, 20); }},
        {"ZarmekUNLOCK_LEVEL12", [](int v) { H::setLevelUnLocked(12, v); }, [] { return H::getLevelUnlocked(12); }},
        {"ZarmekUPGRADE_INDEXSniper", [](int v) { H::setGunUpgradeIndex("Sniper", v); },
         [] { return H::getGunUpgradeIndex("Sniper"); }},
        {"ZarmekSKIN_INDEX10", [](int v) { H::setGunSkinIndex(10, v); }, [] { return H::getGunSkinIndex(10); }},
        {"Tcoins", [](int v) { H::setGameMoney(v); }, [] { return H::getGameMoney(); }},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.key);
        store.deleteAll();

        // The single entry expected next also holds for the unlock row: with no frontier stored,
        // the call only moves the frontier and writes no replay counter.
        c.set(3);
        EXPECT_EQ(store.values().size(), 1u);
        EXPECT_EQ(pr::Prefs::getInt(c.key), 3);

        // Changes the value behind the helper's back. A getter that kept the 3 in memory would
        // return it here instead of 17.
        pr::Prefs::setInt(c.key, 17);
        EXPECT_EQ(c.get(), 17) << "reads the store on every call";
    }
}

// Names are matched letter for letter. Another case or a trailing space makes a different key,
// which reads as locked and at upgrade 0.
TEST_F(PlayerPrefHelperTest, GunNamesAreAppendedExactly) {
    H::setGunUnLocked("Sniper");
    H::setGunUpgradeIndex("Sniper", 2);
    EXPECT_FALSE(H::isGunUnlocked("sniper"));
    EXPECT_FALSE(H::isGunUnlocked("Sniper "));
    EXPECT_EQ(H::getGunUpgradeIndex("sniper"), 0);
    EXPECT_EQ(H::getGunUpgradeIndex("Sniper"), 2);
}

// These names break the prefix pattern, and stores already written hold them.
TEST_F(PlayerPrefHelperTest, KeysOutsideThePrefixPattern) {
    // Fills the keys that the usual prefix would give, so a helper that wrongly added it would
    // find 4 and "Li" and fail the checks below.
    pr::Prefs::setInt("ZarmekCURRENT_LEVEL", 4);
    pr::Prefs::setString("Zarmekname", "Li");
    EXPECT_FALSE(pr::Prefs::hasKey(H::CURRENT_LEVEL)) << "a prefixed key is not the current level";
    EXPECT_EQ(pr::Prefs::getString(H::PLAYER_NAME), "");

    // Compares the constants themselves, because renaming one would leave the value in an existing
    // save unread.
    EXPECT_EQ(H::CURRENT_LEVEL, "CURRENT_LEVEL");
    EXPECT_EQ(H::PLAYER_NAME, "name");
    EXPECT_EQ(H::IS_MUSIC_ON, "ZarmekIs_MUSIC_ON");
}

} // namespace
