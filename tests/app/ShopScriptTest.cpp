// The weapon shop used the way a player uses it, headless on a fixed step:
// the input script goes from the agreement screen through the driving home
// into the shooting home, buys and upgrades the revolver, buys and selects
// a skin for it and starts level 1. The store must hold what was bought, and
// the gun in the level must be the revolver at its new level in its new skin.
#include "app/Game.h"
#include "app/HeadlessPlay.h"
#include "app/RunProgram.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/Gun.h"
#include "shooting/ShootingMechanism.h"

#include <gtest/gtest.h>

#include <string>

namespace pr {
namespace {

constexpr float kStep = 0.02f;
constexpr int kMaxFrames = 3000;  // far beyond the script's quit
constexpr int kWallet = 30000;
constexpr int kRevolver = 4500, kFirstUpgrade = 1200, kChromeSkin = 2000;

TEST(ShopScript, WhatThePlayerBuysInTheShopIsStoredAndIsTheGunOfTheNextLevel) {
    const TempDataFolder data;
    Options options = headlessPlay(data.dir, "shop_play.script", kStep);
    options.ads = "complete";  // every ad asked for shows, as the script expects
    Game game(options);
    ASSERT_TRUE(game.open());
    Runtime& rt = game.runtime();

    testing::internal::CaptureStderr();
    bool paid = false;
    for (int frame = 0; frame < kMaxFrames && !rt.quitRequested(); ++frame) {
        game.step(kStep);
        // Coins earned elsewhere: the wallet is full when the shooting home opens.
        if (!paid && rt.scenes().activeSceneName() == "MainMenu") {
            Prefs::setInt("Tcoins", kWallet);
            paid = true;
        }
    }
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(paid) << "the shooting home never opened";
    // Every tap found its element on the screen it was meant for.
    EXPECT_EQ(err.find("command skipped"), std::string::npos) << err;

    EXPECT_EQ(Prefs::getInt("ZarmekGUN_UNLOCKEDRevolver"), 1);
    EXPECT_EQ(Prefs::getInt("ZarmekGUN_1_SKIN_UNLOCKED0"), 1);
    EXPECT_EQ(Prefs::getInt("ZarmekSELECTED_GUN_INDEX"), 1);
    EXPECT_EQ(Prefs::getInt("ZarmekUPGRADE_INDEXRevolver"), 1);
    EXPECT_EQ(Prefs::getInt("ZarmekGUN_1_SKIN_UNLOCKED1"), 1);
    EXPECT_EQ(Prefs::getInt("ZarmekSKIN_INDEX1"), 1);
    EXPECT_EQ(Prefs::getInt("Tcoins"), kWallet - kRevolver - kFirstUpgrade - kChromeSkin);
    EXPECT_EQ(Prefs::getInt("Weapon_master"), 1);

    ASSERT_EQ(rt.scenes().activeSceneName(), "Mode1") << "the level did not open";
    const ShootingMechanism* shooting = rt.findObjectOfType<ShootingMechanism>();
    ASSERT_NE(shooting, nullptr);
    ASSERT_TRUE(shooting->gun);
    EXPECT_EQ(shooting->gun->GunName, "Revolver");
    // The revolver's magazine at upgrade level 1, and its chrome on the model.
    EXPECT_EQ(shooting->gun->Capacity.at(1), 7);
    EXPECT_EQ(shooting->currentMagazineSize, 7);
    ASSERT_TRUE(shooting->gun->gunPrefab);
    for (const MeshRenderer* r : shooting->gun->gunPrefab->getComponentsInChildren<MeshRenderer>(true))
        EXPECT_EQ(r->materials.front(), "materials/gun_chrome") << r->object().name;
}

} // namespace
} // namespace pr
