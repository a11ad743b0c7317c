/*
 * Follows the skin screen from opening through preview, purchase and selection to closing. It
 * always works on the stored selected gun, and the tests reach it through the shop, whose model on
 * the stand it repaints. Three states are kept apart: the skin being looked at, the skins owned,
 * and the skin stored as in use. A click changes the first, buySkin the second and selectSkin the
 * third, so most checks compare the screen with the stored keys after one of these steps.
 */
#include "ShopFixture.h"

#include "platform/ui/Image.h"

using pr::Prefs;

namespace {

class SkinScreenTest : public ShopFixture {
protected:
    // The way the player gets there: the shop shows the selected gun first.
    void openFromShop() {
        openShop();
        shopPanel->setActive(false);
        openSkins();
    }
    bool buttonShown(int i) { return skins->buttonsObject[i]->activeSelf(); }
};

TEST_F(SkinScreenTest, OpensOnTheStoredSkinWithItsNamePriceAndControl) {
    struct Case {
        const char* what;
        bool owned;
    };
    // The order counts: the unlock made for the second case stays stored, so the case without it
    // has to run first.
    for (const Case c : {Case{"not owned", false}, Case{"owned", true}}) {
        SCOPED_TRACE(c.what);
        if (c.owned) H::setGunSkinUnLocked(0, 2);
        H::setGunSkinIndex(0, 2);
        openFromShop();
        EXPECT_EQ(skins->currentGunSkinIndex, 2);
        EXPECT_EQ(skins->SkinNameText->text, "黄金");
        EXPECT_EQ(skins->skinBuyMoneyText->text, "2500");
        EXPECT_EQ(shown(skins->selectButton), c.owned);
        EXPECT_EQ(shown(skins->buyButton), !c.owned);
        EXPECT_EQ(skins->GunNameText->text, "Gun0");
        EXPECT_EQ(materialOf(*shop->gun), "materials/gun_gold");
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(skins->buttonBackImages[i]->sprite, i == 2 ? "chosen" : "plain") << i;
            EXPECT_EQ(skins->buttonsObject[i]->getComponent<pr::ui::RectTransform>()->sizeDelta.x, i == 2 ? 380 : 340) << i;
        }
        EXPECT_EQ(skins->gunskinImages[1]->sprite, "pic0_1");
        closeSkins();
    }
}

TEST_F(SkinScreenTest, ABoughtSkinIsOwnedButNotSelectedUntilSelect) {
    H::setGameMoney(800);
    openFromShop();
    // Goes through the button itself, which also proves that the screen connected its click
    // handler; the other tests call buttonClick directly.
    skins->buttonsObject[1]->getComponent<pr::ui::Button>()->onClick.invoke();
    skins->buySkin();
    EXPECT_EQ(H::getGameMoney(), 0);
    EXPECT_TRUE(H::isGunSkinUnLocked(0, 1));
    EXPECT_TRUE(shown(skins->selectButton));
    EXPECT_FALSE(shown(skins->buyButton));
    EXPECT_EQ(H::getGunSkinIndex(0), 0);
    // The wallet is refilled to the exact price, so a second sale would be affordable and the
    // unchanged 800 can only mean that it was refused.
    H::setGameMoney(800);
    skins->buySkin();  // owned now: not sold again
    EXPECT_EQ(H::getGameMoney(), 800);
    EXPECT_FALSE(shown(skins->inUseMark));
    skins->selectSkin();
    EXPECT_EQ(H::getGunSkinIndex(0), 1);
    EXPECT_TRUE(shown(skins->inUseMark));
    skins->buttonClick(0);
    EXPECT_FALSE(shown(skins->inUseMark));
}

TEST_F(SkinScreenTest, ACoinShortPromptsAndStoresNothing) {
    // One coin below the 2500 that skin 2 costs.
    H::setGameMoney(2499);
    openFromShop();
    skins->buttonClick(2);
    skins->buySkin();
    EXPECT_TRUE(shown(skins->notEnaughCoin));
    EXPECT_EQ(H::getGameMoney(), 2499);
    EXPECT_FALSE(H::isGunSkinUnLocked(0, 2));
}

TEST_F(SkinScreenTest, ASkinNotOwnedCannotBeSelected) {
    openFromShop();
    skins->buttonClick(2);
    skins->selectSkin();
    EXPECT_EQ(H::getGunSkinIndex(0), 0);
}

TEST_F(SkinScreenTest, APreviewLeftWithoutSelectKeepsTheStoredSkinInTheShop) {
    openFromShop();
    skins->buttonClick(2);
    EXPECT_EQ(materialOf(*shop->gun), "materials/gun_gold");
    closeSkins();
    // The preview painted the shop's model gold without storing anything, so reopening the shop
    // rebuilds the look from stored index 0.
    openShop();
    EXPECT_EQ(H::getGunSkinIndex(0), 0);
    EXPECT_EQ(materialOf(*shop->gun), "materials/gun_black");
}

TEST_F(SkinScreenTest, TheListBelongsToTheSelectedGunWhateverTheShopShows) {
    H::setGunUnLocked("Gun1");
    // Gun 1 is the stored selection while the shop is left looking at gun 3. The skin screen must
    // follow the stored one and also bring the shop's own index back to 1.
    Prefs::setInt(H::SELECTED_GUN_INDEX, 1);
    openShop();
    shop->buttonClick(3);  // for sale: looked at, not selected
    shopPanel->setActive(false);
    openSkins();
    EXPECT_EQ(skins->currentGunIndex, 1);
    EXPECT_EQ(skins->gunskinImages[0]->sprite, "pic1_0");
    EXPECT_EQ(skins->GunNameText->text, "Gun1");
    EXPECT_EQ(shop->currentGunSelection, 1);
}

TEST_F(SkinScreenTest, TheListFitsTheGunsNumberOfSkins) {
    struct Case {
        std::size_t skins;
        float bottom;
    };
    // Read before a case moves it: three skins must leave the list at the bottom edge it was
    // configured with.
    const float configured = skins->rectTransform->offsetMin().y;
    for (const Case c : {Case{6, -736}, Case{5, -470}, Case{4, -198}, Case{3, configured}}) {
        SCOPED_TRACE(c.skins);
        Gun& g = *guns[0];
        g.skins.assign(c.skins, "materials/gun_black");
        g.skinsImage.assign(c.skins, "pic");
        g.skinNames.assign(c.skins, "皮肤");
        g.SkinMoney.assign(c.skins, 100);
        // The case before has moved the edge, so it is put back; otherwise the three-skin case
        // would start from -198.
        skins->rectTransform->setOffsetMin({0, configured});
        openFromShop();
        EXPECT_FLOAT_EQ(skins->rectTransform->offsetMin().y, c.bottom);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(buttonShown(i), i < static_cast<int>(c.skins)) << i;
        closeSkins();
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(buttonShown(i)) << i;
    }
}

TEST_F(SkinScreenTest, TheDisplayGlidesUpWhileOpenAndSnapsBackOnClosing) {
    openFromShop();
    // Two seconds of frames let the glide settle, and the tolerance allows for a remainder. After
    // closing no frame is run, so the exact values below show a jump and not a glide.
    for (int i = 0; i < 100; ++i) rt.frame(0.02f);
    EXPECT_NEAR(gunView->transform().localPosition().y, 1.3f, 1e-3f);
    EXPECT_NEAR(gunView->transform().localPosition().z, 0.68f, 1e-3f);
    closeSkins();
    EXPECT_FLOAT_EQ(gunView->transform().localPosition().y, 0.95f);
    EXPECT_FLOAT_EQ(gunView->transform().localPosition().z, 0.6f);
}

} // namespace
