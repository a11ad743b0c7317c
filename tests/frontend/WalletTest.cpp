/*
 * Checks how coins are displayed, counted up and credited across the front end. The frame panel
 * prints the wallet with thousands commas, while the driving strip and the store print plain
 * digits, and all of them follow the stored wallet as frames run. The store also animates: while
 * isUpdateGameMoney is true its text climbs, and coinAdd holds back the stored sum until the count
 * is over.
 */
#include "FrontendFixture.h"

#include "frontend/CommanPanel.h"
#include "frontend/ShopeManager.h"
#include "frontend/ShowAdSrc.h"
#include "frontend/UserInfo.h"
#include "shell/PlayerPrefHelper.h"

#include <functional>
#include <limits>

using pr::Prefs;
using H = PlayerPrefHelper;

namespace {

TEST(MakeVisibleMoneyTest, GroupsThousands) {
    // The sign must not count as a digit: -999 has three digits and takes no comma, while -1234
    // takes one after the 1.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"}, {-1234, "-1,234"}, {-999, "-999"},
    };
    for (auto [money, shown] : cases) EXPECT_EQ(CommanPanel::makeVisibleMoney(money), shown) << money;
}

TEST_F(FrontendFixture, SharedFrameAndDrivingStripShowTheWallet) {
    H::setGameMoney(1234567);
    // Stored so that the strip has a name it could show; the default it prints instead proves that
    // it does not read this one.
    Prefs::setString(H::PLAYER_NAME, "alice");
    auto* frame = make("Frame")->addComponent<CommanPanel>();
    frame->GameMoneyText = text("Coins");
    auto* strip = make("Strip")->addComponent<UserInfo>();
    strip->TotalScore = text("Total");
    strip->HomeusernameTxt = text("Name");
    rt.frame(0.02f);
    EXPECT_EQ(frame->GameMoneyText->text, "1,234,567");
    EXPECT_EQ(strip->TotalScore->text, "1234567");
    EXPECT_EQ(strip->HomeusernameTxt->text, "玩家") << "the strip greets by the default name";

    // A reward credited elsewhere shows on the next frame.
    H::setGameMoney(H::getGameMoney() + 500);
    rt.frame(0.02f);
    EXPECT_EQ(frame->GameMoneyText->text, "1,235,067");
    EXPECT_EQ(strip->TotalScore->text, "1235067");
}

TEST_F(FrontendFixture, AWalletBelowZeroShowsAsEmptyAndStaysStored) {
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    // It goes in through Prefs directly, so the raw value can be compared with what getGameMoney
    // reports.
    Prefs::setInt(H::GAME_MONEY, -2147483647 - 1);
    auto* frame = make("Frame")->addComponent<CommanPanel>();
    frame->GameMoneyText = text("Coins");
    rt.frame(0.02f);
    EXPECT_EQ(frame->GameMoneyText->text, "0");
    EXPECT_EQ(H::getGameMoney(), 0);
    EXPECT_EQ(Prefs::getInt(H::GAME_MONEY), -2147483647 - 1);
}

class ShopeManagerTest : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        shop = make("Store")->addComponent<ShopeManager>();
        shop->gameMoneyText = text("Coins");
        rt.frame(0.02f);
    }
    ShopeManager* shop = nullptr;
};

TEST_F(ShopeManagerTest, CountsUpAHundredthPerFrameAndStoresTheTargetAtTheEnd) {
    H::setGameMoney(200);
    shop->coinAdd(5000);
    std::vector<int> shown;
    // The cap of 200 frames turns a count that never ends into a failed size check instead of a
    // hang. stoi relies on the store printing plain digits, since it would read "5,200" as 5.
    while (shop->isUpdateGameMoney && shown.size() < 200) {
        rt.frame(0.02f);
        shown.push_back(std::stoi(shop->gameMoneyText->text));
        if (shop->isUpdateGameMoney) {
            EXPECT_EQ(H::getGameMoney(), 200) << "written only at the end";
        }
    }
    // The step is 5000 / 100 = 50, so frame 1 shows 250 and frame 100 shows 5200. Frame 101
    // overshoots to 5250 and frame 102 settles on the target. This has to be an ASSERT because
    // shown[101] is read below.
    ASSERT_EQ(shown.size(), 102u);
    EXPECT_EQ(shown[0], 250);
    EXPECT_EQ(shown[1], 300);
    EXPECT_EQ(shown[99], 5200);
    EXPECT_EQ(shown[100], 5250) << "one step past the target for a frame";
    EXPECT_EQ(shown[101], 5200);
    EXPECT_EQ(H::getGameMoney(), 5200);
}

TEST_F(ShopeManagerTest, SmallAdditionsStillArriveAndTheFreeCoinCreditUsesItsAmount) {
    // A hundredth of 0 or 40 is less than one coin, so a step cut to whole coins would be 0; the
    // count must still finish within 60 frames.
    for (int amount : {0, 40}) {
        SCOPED_TRACE(amount);
        H::setGameMoney(100);
        shop->coinAdd(amount);
        for (int i = 0; i < 60 && shop->isUpdateGameMoney; ++i) rt.frame(0.02f);
        EXPECT_FALSE(shop->isUpdateGameMoney);
        EXPECT_EQ(H::getGameMoney(), 100 + amount);
    }
    // The wallet holds 140 after the loop above, so the credit of 300 ends at 440.
    shop->freeCoinAds = 300;
    shop->adShown();
    for (int i = 0; i < 120 && shop->isUpdateGameMoney; ++i) rt.frame(0.02f);
    EXPECT_EQ(H::getGameMoney(), 440);
}

TEST_F(ShopeManagerTest, ARewardCreditedElsewhereCountsUpOnTheStoreDisplay) {
    H::setGameMoney(1000);
    shop->object().setActive(false);
    shop->object().setActive(true);  // the store opens on the balance as it is
    EXPECT_EQ(shop->gameMoneyText->text, "1000");
    H::setGameMoney(H::getGameMoney() + 1000);
    EXPECT_EQ(H::getGameMoney(), 2000) << "the wallet holds the reward at once";
    rt.frame(0.02f);
    const int first = std::stoi(shop->gameMoneyText->text);
    // A value strictly between the old and new balance shows that the display is counting and has
    // not jumped.
    EXPECT_GT(first, 1000);
    EXPECT_LT(first, 2000);
    for (int i = 0; i < 120; ++i) rt.frame(0.02f);
    EXPECT_EQ(shop->gameMoneyText->text, "2000");
    EXPECT_EQ(H::getGameMoney(), 2000) << "the display never writes the wallet";
    H::setGameMoney(300);  // spent elsewhere: shown at once
    rt.frame(0.02f);
    EXPECT_EQ(shop->gameMoneyText->text, "300");
}

// A wallet near the int limit stops there whichever screen pays the coins.
TEST_F(ShopeManagerTest, EveryFrontEndCreditStopsAtTheIntLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    auto* frame = make("Frame")->addComponent<CommanPanel>();
    auto* ads = make("Ads")->addComponent<ShowAdSrc>();
    const std::vector<std::pair<const char*, std::function<void()>>> credits = {
        {"frame video", [&] { frame->VideoGetCoin500(); }},
        {"panel 500", [&] { ads->VideoGetCoin500(); }},
        {"panel 1000", [&] { ads->VideoGetCoin1000(); }},
        {"store count-up", [&] { shop->coinAdd(1000); }},
    };
    for (const auto& [name, credit] : credits) {
        SCOPED_TRACE(name);
        // This leaves room for 100 coins, so adding 1000 in plain int arithmetic would overflow.
        // The balance is reset for each credit because the one before left it at the limit.
        H::setGameMoney(kMax - 100);
        credit();
        for (int i = 0; i < 200 && shop->isUpdateGameMoney; ++i) rt.frame(0.02f);
        EXPECT_FALSE(shop->isUpdateGameMoney) << "the count-up ends";
        EXPECT_EQ(H::getGameMoney(), kMax);
    }
}

} // namespace
