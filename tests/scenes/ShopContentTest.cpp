// The guns the shooting home sells, as shipped: the shop's list is the list
// every level spawns from, each gun's tables hold together, and the prices
// make an economy against what the levels pay.
#include "frontend/shop/GunSelection.h"
#include "level/LevelManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "shooting/Gun.h"
#include "shooting/GunManager.h"
#include "shooting/ShootingMechanism.h"
#include "platform/render/MeshRenderer.h"
#include "shell/PlayerPrefHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Opens the main menu and gathers the shop's guns for the tests. They belong to that scene, so a
// test that loads another scene must first copy what it still needs from them.
class ShopContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        pr::Prefs::use(&store);
        rt.scenes().loadBuildList();
        rt.scenes().load("MainMenu");
        rt.frame(1.0f / 30);
        // The search includes inactive objects, because the shop need not be open when the menu
        // starts.
        shop = rt.findObjectOfType<GunSelection>(true);
        ASSERT_NE(shop, nullptr);
        for (const pr::Ref<Gun>& g : shop->allGuns) {
            ASSERT_TRUE(g);
            guns.push_back(g.get());
        }
    }
    void TearDown() override { pr::Prefs::use(nullptr); }

    // Coins of a mode's levels from..to, each finished with `stars`, before any doubling.
    static int earned(int mode, int from, int to, int stars) {
        // Both ends are included, and a range whose start lies past its end earns 0. The amounts
        // come from the level's own pay function, so the price checks follow any change of the
        // pay.
        int coins = 0;
        for (int level = from; level <= to; ++level) coins += LevelManager::cashEarned(level, mode, stars);
        return coins;
    }

    pr::PrefStore store;
    pr::Runtime rt{PRECINCT_CONTENT_DIR};
    GunSelection* shop = nullptr;
    // Plain pointers that own nothing, in the order of the shop's list. They are valid only while
    // the main menu is loaded.
    std::vector<Gun*> guns;
};

TEST_F(ShopContentTest, TheShopSellsTheGunsALevelSpawnsInTheSameOrder) {
    EXPECT_EQ(shop->buttonsObject.size(), guns.size());
    EXPECT_EQ(shop->gunPrefabs.size(), guns.size());
    std::vector<std::string> sold;
    // The names are copied now, since the load below takes the shop and its guns away.
    for (const Gun* g : guns) sold.push_back(g->GunName);
    rt.scenes().load("Mode1Level1");
    rt.frame(1.0f / 30);
    const GunManager* manager = rt.findObjectOfType<GunManager>(true);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->AllGuns.size(), sold.size());
    // The selected gun is stored as an index, and shop and level each apply it to their own list.
    // If the orders differed, a player would buy one gun and carry another.
    for (std::size_t i = 0; i < guns.size(); ++i) {
        pr::SceneObject* spawned = rt.instantiate(manager->AllGuns[i]);
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->getComponent<Gun>()->GunName, sold[i]) << i;
    }
}

TEST_F(ShopContentTest, EachGunsTablesHoldTogether) {
    for (const Gun* g : guns) {
        SCOPED_TRACE(g->GunName);
        // The length of Capacity sets the number of upgrade levels, and the other tables are
        // measured against it. The ASSERT below also keeps the later back and max_element calls
        // off empty tables.
        const std::size_t levels = g->Capacity.size();
        ASSERT_GE(levels, 2u);
        EXPECT_EQ(g->ReloadTime.size(), levels);
        EXPECT_EQ(g->Accuracy.size(), levels);
        // Each level shown has its own price.
        EXPECT_GE(g->UpgradesMoney.size(), levels - 1);
        // An upgrade must shorten the reload each time, while capacity and accuracy may stay level
        // but never drop. Reload times of 2.0, 1.8, 1.8 would fail at the last step.
        for (std::size_t i = 1; i < levels; ++i) {
            EXPECT_GE(g->Capacity[i], g->Capacity[i - 1]);
            EXPECT_LT(g->ReloadTime[i], g->ReloadTime[i - 1]);
            EXPECT_GE(g->Accuracy[i], g->Accuracy[i - 1]);
        }
        EXPECT_LE(*std::max_element(g->Capacity.begin(), g->Capacity.end()), 15) << "past the capacity bar";
        EXPECT_LE(*std::max_element(g->ReloadTime.begin(), g->ReloadTime.end()), 3.0f) << "past the reload bar";
        EXPECT_LE(g->Accuracy.back(), 100);

        const std::size_t skins = g->skins.size();
        ASSERT_GE(skins, 1u);
        EXPECT_LE(skins, 6u) << "the skin screen has six buttons";
        EXPECT_EQ(g->skinNames.size(), skins);
        EXPECT_EQ(g->skinsImage.size(), skins);
        EXPECT_EQ(g->SkinMoney.size(), skins);
        EXPECT_EQ(g->SkinMoney[0], 0) << "the first skin comes with the gun";
        ASSERT_TRUE(g->gunPrefab);
    }
    // Every picture has a name of its own.
    std::vector<std::string> names;
    for (const Gun* g : guns) names.insert(names.end(), g->skinsImage.begin(), g->skinsImage.end());
    // Sorting the pictures of all guns together puts equal names side by side, so adjacent_find
    // also catches a name shared by two different guns.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_F(ShopContentTest, PricesRiseSoANewGunComesEveryFewLevelsAndTheLastLateInTheBar) {
    // Stops the test on another count, because the first two guns are read by index below.
    ASSERT_EQ(guns.size(), 5u);
    EXPECT_EQ(guns[0]->GunMoney, 0);
    for (std::size_t i = 1; i < guns.size(); ++i) EXPECT_GT(guns[i]->GunMoney, guns[i - 1]->GunMoney) << i;
    // Two stars on each of the first four levels buy the second gun.
    EXPECT_LE(guns[1]->GunMoney, earned(1, 1, 4, 2));
    // Three stars on every range level do not buy every gun...
    int allGuns = 0;
    // Adds up the guns alone; upgrades and skins are left out of the sum.
    for (const Gun* g : guns) allGuns += g->GunMoney;
    EXPECT_GT(allGuns, earned(1, 1, 20, 3));
    // ...but the last gun comes within the bar's second half.
    EXPECT_LE(allGuns, earned(1, 1, 20, 3) + earned(2, 1, 15, 3));
    // With the check before it, this brackets the total: three stars everywhere up to level 10 of
    // mode 2 is not enough, and up to level 15 it is. The last gun thus becomes affordable
    // somewhere from level 11 to 15.
    EXPECT_GT(allGuns, earned(1, 1, 20, 3) + earned(2, 1, 10, 3));
}

TEST_F(ShopContentTest, EveryGunFightsALevelAtItsStoredUpgradeInItsSelectedSkin) {
    // Each gun at its top level in its last skin; the shop's guns go with the home.
    struct Bought {
        // Holds copies, not pointers, as the first load in the loop below removes the guns these
        // values came from.
        std::string name, skin;
        int top, lastSkin, capacity;
        float reload;
        int accuracy;
    };
    std::vector<Bought> bought;
    for (const Gun* g : guns)
        bought.push_back({g->GunName, g->skins.back(), static_cast<int>(g->Capacity.size()) - 1,
                          static_cast<int>(g->skins.size()) - 1, g->Capacity.back(), g->ReloadTime.back(), g->Accuracy.back()});
    // The index serves as the selected gun and as the key of its skin, while unlock and upgrade
    // are stored under the gun's name. Guns unlocked in earlier rounds stay so, and only the
    // selection changes.
    for (int i = 0; i < static_cast<int>(bought.size()); ++i) {
        const Bought& b = bought[i];
        SCOPED_TRACE(b.name);
        PlayerPrefHelper::setGunUnLocked(b.name);
        PlayerPrefHelper::setGunUpgradeIndex(b.name, b.top);
        PlayerPrefHelper::setGunSkinIndex(i, b.lastSkin);
        // The choice is stored before the load, so that it is there when the level spawns the gun.
        pr::Prefs::setInt(PlayerPrefHelper::SELECTED_GUN_INDEX, i);
        pr::Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, 1);
        pr::Prefs::setInt(PlayerPrefHelper::CURRENT_LEVEL, 1);
        rt.scenes().load("Mode1");
        // Two seconds of frames, past the one-second wait of the loading screen, so the level and
        // its gun are in place.
        for (int f = 0; f < 100; ++f) rt.frame(0.02f);
        const ShootingMechanism* shooting = rt.findObjectOfType<ShootingMechanism>();
        ASSERT_NE(shooting, nullptr);
        ASSERT_TRUE(shooting->gun);
        Gun& g = *shooting->gun;
        EXPECT_EQ(g.GunName, b.name);
        EXPECT_EQ(shooting->currentMagazineSize, b.capacity);
        EXPECT_FLOAT_EQ(g.GetRelodingTime(), b.reload);
        EXPECT_EQ(g.GetAccuracy(), b.accuracy);
        ASSERT_TRUE(g.gunPrefab);
        // Inactive parts are included, so a piece hidden at the start cannot keep another skin
        // unnoticed. Only the first material of each part is compared.
        for (const pr::MeshRenderer* r : g.gunPrefab->getComponentsInChildren<pr::MeshRenderer>(true))
            EXPECT_EQ(r->materials.front(), b.skin) << r->object().name;
    }
}

} // namespace
