/*
 * Exercises the weapon shop together with its upgrade panel: opening, choosing, buying and
 * upgrading. A test usually sets the wallet and stored keys, calls openShop, acts through
 * buttonClick, buyGun or upGrade, and then compares the controls with what was stored. Looking at
 * a gun and selecting it are separate: currentGunSelection follows every choice, while the stored
 * index moves only to a gun that is owned or free. Refused purchases and upgrades must leave the
 * wallet and the stored progress as they were.
 */
#include "ShopFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Image.h"

#include <memory>

using pr::Prefs;

namespace {

using WeaponShopTest = ShopFixture;

TEST_F(WeaponShopTest, OpeningShowsTheSelectedGunOwnedWithItsModelInItsSkin) {
    H::setGunUnLocked("Gun2");
    // Skin 1 of gun 2 is the tan material with picture pic2_1, so both the model and the card have
    // to use the stored skin.
    H::setGunSkinIndex(2, 1);
    Prefs::setInt(H::SELECTED_GUN_INDEX, 2);
    openShop();
    EXPECT_EQ(shop->currentGunSelection, 2);
    EXPECT_EQ(shop->GunNameText->text, "Gun2");
    EXPECT_FALSE(shown(shop->buyButton));
    EXPECT_TRUE(shown(shop->unLockedButtons));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shop->buttonGunNameText[i]->text, "Gun" + std::to_string(i));
        EXPECT_EQ(shop->buttonBackImages[i]->sprite, i == 2 ? "chosen" : "plain") << i;
        // Gun 0 is unlocked by the fixture and gun 2 above; the other three keep their lock.
        EXPECT_EQ(shown(shop->buttonLockObject[i]), i != 0 && i != 2) << i;
        EXPECT_EQ(shop->buttonGunImage[i]->sprite, i == 2 ? "pic2_1" : "pic" + std::to_string(i) + "_0") << i;
    }
    ASSERT_TRUE(shop->gun);
    EXPECT_EQ(shop->gun->parent(), manager->GunSpownPoint.get());
    EXPECT_EQ(materialOf(*shop->gun), "materials/gun_tan");
}

TEST_F(WeaponShopTest, ChoosingAGunSetsItsControlsAndSelectsOnlyAGunThePlayerMayUse) {
    struct Case {
        const char* what;
        int gun;
        int price;
        bool flaggedOwned;
        bool selects;
        // The crossed-out price is one and a half times the real one: 1500 gives 2250, and 1001
        // gives 1501.5 with the half coin kept. It is checked only for guns that are for sale.
        const char* was;
        bool skinButton;
        // Depends on the owned flag alone. A free gun that is not flagged can be selected but not
        // upgraded.
        bool upgradable;
    };
    const Case cases[] = {
        {"an owned gun", 1, 1000, true, true, "", true, true},
        {"a gun for sale", 2, 1500, false, false, "2250", true, false},
        {"a price with half a coin in its crossed-out form", 3, 1001, false, false, "1501.5", true, false},
        {"a free gun not flagged as owned", 3, 0, false, true, "", true, false},
        {"the fifth gun, which has no skin screen", 4, 4000, false, false, "6000", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guns[c.gun]->GunMoney = c.price;
        if (c.flaggedOwned) H::setGunUnLocked(guns[c.gun]->GunName);
        // Put back to gun 0 for each case, so a choice that must not select is seen to leave 0 in
        // place.
        Prefs::setInt(H::SELECTED_GUN_INDEX, 0);
        openShop();
        shop->buttonsObject[c.gun]->getComponent<pr::ui::Button>()->onClick.invoke();
        EXPECT_EQ(shop->currentGunSelection, c.gun);
        EXPECT_EQ(Prefs::getInt(H::SELECTED_GUN_INDEX), c.selects ? c.gun : 0);
        EXPECT_EQ(shown(shop->buyButton), !c.selects);
        EXPECT_EQ(shown(shop->unLockedButtons), c.selects);
        if (!c.selects) {
            EXPECT_EQ(buyText(1), c.was);
            EXPECT_EQ(buyText(2), std::to_string(c.price));
        }
        EXPECT_EQ(shown(shop->skinSelectionButton), c.skinButton);
        EXPECT_EQ(shown(upgrades->upgradeButton), c.upgradable);
        EXPECT_EQ(upgrades->upgradeAmountText->object().activeSelf(), c.upgradable);
        EXPECT_EQ(upgrades->upgradeHint->object().activeSelf(), !c.upgradable);
        if (!c.upgradable) {
            // The free gun gets the hint to buy first as well, because the owned flag and not the
            // price opens upgrades.
            EXPECT_EQ(upgrades->upgradeHint->text, c.flaggedOwned ? "已满级" : "购买后可升级");
        }
    }
}

TEST_F(WeaponShopTest, EachChoicePlaysThatGunsShot) {
    rt.addSystem(std::make_unique<pr::AudioSystem>(rt, PRECINCT_CONTENT_DIR "/audio", true));
    shop->audioSource = rt.createObject("Sound")->addComponent<pr::AudioSource>();
    guns[0]->shootAudioClip = "shot";
    guns[3]->shootAudioClip = "explosion";
    openShop();
    shop->buttonClick(3);
    std::vector<std::string> heard;
    // Opening the shop already plays the selected gun's clip, so gun 0's shot is heard before the
    // explosion of gun 3.
    for (const pr::VoiceState& v : pr::AudioSystem::of(rt).mixer().voices()) heard.push_back(v.clip);
    EXPECT_EQ(heard, (std::vector<std::string>{"shot", "explosion"}));
}

TEST_F(WeaponShopTest, EachChoiceReplacesTheModelOnTheStand) {
    openShop();
    shop->buttonClick(1);
    rt.frame(0.02f);
    shop->buttonClick(3);
    rt.frame(0.02f);
    // The opening and two choices have each put a model on the stand, so a count of one means the
    // earlier ones were taken away. It is an ASSERT because child(0) is read next.
    ASSERT_EQ(manager->GunSpownPoint->childCount(), 1);
    EXPECT_EQ(manager->GunSpownPoint->child(0), shop->gun.get());
}

TEST_F(WeaponShopTest, AStoredGunIndexWithoutAGunShowsTheFirstGun) {
    // There are five guns, so 9 points past the list. The shop falls back to gun 0 and also
    // corrects the stored index.
    Prefs::setInt(H::SELECTED_GUN_INDEX, 9);
    openShop();
    EXPECT_EQ(shop->currentGunSelection, 0);
    EXPECT_EQ(Prefs::getInt(H::SELECTED_GUN_INDEX), 0);
    EXPECT_EQ(shop->GunNameText->text, "Gun0");
}

TEST_F(WeaponShopTest, BuyingWithExactlyThePriceLeavesNothingAndMakesTheGunTheSelectedOne) {
    // Exactly the price of gun 2, so a comparison that asked for more than the price would fail
    // here.
    H::setGameMoney(2000);
    openShop();
    shop->buttonClick(2);
    shop->buyGun();
    EXPECT_EQ(H::getGameMoney(), 0);
    EXPECT_TRUE(H::isGunUnlocked("Gun2"));
    // Buying a gun also hands over its first skin, so the new gun has a skin that is owned.
    EXPECT_TRUE(H::isGunSkinUnLocked(2, 0));
    EXPECT_EQ(Prefs::getInt(H::SELECTED_GUN_INDEX), 2);
    EXPECT_FALSE(shown(shop->buttonLockObject[2]));
    EXPECT_TRUE(shown(shop->unLockedButtons));
    EXPECT_TRUE(shown(upgrades->upgradeButton));
    EXPECT_TRUE(earned("Weapon_master"));
    EXPECT_FALSE(earned("Weapon_expert"));

    // Enough for a second purchase, so the unchanged balance shows that ownership stops the sale.
    H::setGameMoney(5000);
    shop->buyGun();  // owned now: not sold again
    EXPECT_EQ(H::getGameMoney(), 5000);
}

TEST_F(WeaponShopTest, BuyingTheLastGunReportsBothAchievements) {
    H::setGameMoney(10000);
    openShop();
    // Guns 1 to 3 are still locked, so Weapon_expert comes from buying the fifth gun and not from
    // owning the full set.
    shop->buttonClick(4);
    shop->buyGun();
    EXPECT_EQ(H::getGameMoney(), 6000);
    EXPECT_TRUE(earned("Weapon_master"));
    EXPECT_TRUE(earned("Weapon_expert"));
}

TEST_F(WeaponShopTest, ACoinShortStoresNothingAndPromptsUntilTheNextChoice) {
    // One coin below the 3000 that gun 3 costs.
    H::setGameMoney(2999);
    openShop();
    shop->buttonClick(3);
    shop->buyGun();
    EXPECT_TRUE(shown(shop->NotEnoughMoney_Prompt));
    EXPECT_EQ(H::getGameMoney(), 2999);
    EXPECT_FALSE(H::isGunUnlocked("Gun3"));
    EXPECT_FALSE(H::isGunSkinUnLocked(3, 0));
    EXPECT_EQ(Prefs::getInt(H::SELECTED_GUN_INDEX), 0);
    EXPECT_FALSE(earned("Weapon_master"));
    shop->buttonClick(1);
    EXPECT_FALSE(shown(shop->NotEnoughMoney_Prompt));
}

TEST_F(WeaponShopTest, TheArrowsShowWhereMoreOfTheStripLies) {
    struct Case {
        float x;
        bool left, right;
    };
    // The two ends do not mirror each other: at 270 the left arrow is still hidden, while at -270
    // the right arrow still shows.
    const Case cases[] = {{300, false, true}, {270, false, true}, {0, true, true}, {-270, true, true}, {-300, true, false}};
    openShop();
    for (const Case& c : cases) {
        shop->Panel->anchoredPosition.x = c.x;
        // The arrows are worked out from the strip's position as frames run, so moving the strip
        // takes effect after this call.
        rt.frame(0.02f);
        EXPECT_EQ(shown(shop->leftArrow), c.left) << c.x;
        EXPECT_EQ(shown(shop->rightArrow), c.right) << c.x;
    }
}

TEST_F(WeaponShopTest, BarsAndTextsShowTheStatsNowAndAfterTheNextUpgrade) {
    // Capacity is measured against 15: 12 / 15 = 0.8 now and 15 / 15 = 1 next. A shorter reload
    // fills more of its bar: 1 - 1.5 / 3 = 0.5 now and 1 - 0.6 / 3 = 0.8 next. Accuracy is a
    // percentage, so 80 fills 0.8.
    guns[0]->Capacity = {12, 15};
    guns[0]->ReloadTime = {1.5f, 0.6f};
    guns[0]->Accuracy = {80, 90};
    openShop();
    EXPECT_EQ(upgrades->currentCapasityValueText->text, "12");
    EXPECT_EQ(upgrades->currentReloadValueText->text, "1.5");
    EXPECT_EQ(upgrades->CurrentAccuracyValueText->text, "80");
    EXPECT_FLOAT_EQ(upgrades->currentCapasityImage->fillAmount, 0.8f);
    EXPECT_FLOAT_EQ(upgrades->currentReloadImage->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(upgrades->currentAccuracyImage->fillAmount, 0.8f);
    EXPECT_FLOAT_EQ(upgrades->upgradableCapasityImage->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(upgrades->upgradableReloadImage->fillAmount, 0.8f);
    EXPECT_FLOAT_EQ(upgrades->upgradableAccuracyImage->fillAmount, 0.9f);
    EXPECT_EQ(upgrades->upgradeAmountText->text, "100");
}

TEST_F(WeaponShopTest, FourLevelsTakeThreeUpgradesAndTheThirdReachesTheTop) {
    // The three upgrades cost 600 and leave 400. That would still cover any listed price, so the
    // refusal at the end is about the level and not the money.
    H::setGameMoney(1000);
    openShop();
    const int prices[] = {100, 200, 300};
    int wallet = 1000;
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(upgrades->upgradeAmountText->text, std::to_string(prices[level - 1]));
        // Checked before each upgrade, so the achievement must arrive with the third one and no
        // earlier.
        EXPECT_FALSE(earned("Professional_Guns_improvements")) << level;
        upgrades->upGrade();
        wallet -= prices[level - 1];
        EXPECT_EQ(H::getGunUpgradeIndex("Gun0"), level);
        EXPECT_EQ(H::getGameMoney(), wallet);
    }
    EXPECT_TRUE(earned("Professional_Guns_improvements"));
    EXPECT_FALSE(shown(upgrades->upgradeButton));
    EXPECT_FALSE(upgrades->upgradeAmountText->object().activeSelf());
    EXPECT_EQ(upgrades->upgradeHint->text, "已满级");
    // With no next level the preview bar has nothing to add, so it matches the current bar.
    EXPECT_EQ(upgrades->currentCapasityImage->fillAmount, upgrades->upgradableCapasityImage->fillAmount);
    EXPECT_EQ(upgrades->currentReloadImage->fillAmount, upgrades->upgradableReloadImage->fillAmount);
    EXPECT_EQ(upgrades->currentAccuracyImage->fillAmount, upgrades->upgradableAccuracyImage->fillAmount);

    upgrades->upGrade();  // at the top: nothing more to buy
    EXPECT_EQ(H::getGunUpgradeIndex("Gun0"), 3);
    EXPECT_EQ(H::getGameMoney(), wallet);
}

TEST_F(WeaponShopTest, AnUpgradeTheWalletCannotPayPromptsHidesTheDisplayAndStoresNothing) {
    // One coin below the first upgrade price of 100.
    H::setGameMoney(99);
    openShop();
    upgrades->upGrade();
    EXPECT_TRUE(shown(upgrades->notEnougMoneyToUpgrade));
    EXPECT_FALSE(gunView->activeSelf());
    EXPECT_EQ(H::getGameMoney(), 99);
    EXPECT_EQ(H::getGunUpgradeIndex("Gun0"), 0);
    // Refreshing the panel for a gun is what clears the prompt.
    upgrades->gunChange();
    EXPECT_FALSE(shown(upgrades->notEnougMoneyToUpgrade));
}

TEST_F(WeaponShopTest, AGunNotOwnedTakesNoUpgradeWhoeverAsks) {
    // The wallet covers the first price, so only the missing ownership can stop the upgrade.
    // upGrade is called directly because the button is hidden for such a gun.
    H::setGameMoney(1000);
    openShop();
    shop->buttonClick(1);
    upgrades->upGrade();
    EXPECT_EQ(H::getGunUpgradeIndex("Gun1"), 0);
    EXPECT_EQ(H::getGameMoney(), 1000);
}

TEST_F(WeaponShopTest, AStoredLevelPastTheTablesShowsTheTopLevel) {
    // The tables have levels 0 to 3, so 7 is cut back to 3, where the capacity is 8 and nothing is
    // left to buy.
    H::setGunUpgradeIndex("Gun0", 7);
    openShop();
    EXPECT_EQ(upgrades->upgradeIndex, 3);
    EXPECT_EQ(upgrades->currentCapasityValueText->text, "8");
    EXPECT_FALSE(shown(upgrades->upgradeButton));
}

} // namespace
