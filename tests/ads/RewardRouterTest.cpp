/*
 * Checks how reward keys, rewarded videos and consent answers act on the wallet, the menus and the
 * stored preferences. The fixture gives each test its own preference store and runtime with one
 * empty scene, so a test creates just the managers it needs and then sends a key straight to the
 * receiver or plays a video. Time moves only when a test runs frames, so delays and removals need
 * frames before they can be checked.
 */
#include "ads/AdManager.h"
#include "ads/RewardRouter.h"
#include "ads/adMobManager.h"
#include "frontend/MainMenuManager.h"
#include "level/LevelUIManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameEntry.h"
#include "shell/PlayerPrefHelper.h"

#include <gtest/gtest.h>

#include <limits>

using pr::Prefs;
using H = PlayerPrefHelper;

namespace {

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences point at the fixture's own store, so TearDown has to detach them before that
        // store is destroyed.
        Prefs::use(&store);
        rt.scenes().createScene("Test");
        pr::GameEntry::setAdOutcome(pr::AdOutcome::Complete);
        pr::GameEntry::Ad().setVideoLength(1.0f);
    }
    void TearDown() override {
        // The video length belongs to the shared ad service and would carry over into other tests.
        pr::GameEntry::Ad().setVideoLength(4.0f);
        Prefs::use(nullptr);
    }
    void runSeconds(float seconds) {
        // Steps of 0.05 s; the small margin stops rounding from adding a frame, so 0.5 s is 10
        // frames.
        for (float t = 0; t + 1e-4f < seconds; t += 0.05f) rt.frame(0.05f);
    }
    static bool deliver(const std::string& key) { return pr::GameEntry::Receiver().MsgProcess(key); }

    pr::PrefStore store;
    pr::Runtime rt;
};

TEST_F(AdsTest, TheSdkReceiverKnowsTheSevenKeysOnce) {
    for (const char* key : {"AddBullet", "AddTime", "AddMoney500", "UnlockFree", "DoubleReward", "GetCoinFree", "AddMoney1000"})
        EXPECT_TRUE(pr::GameEntry::Receiver().has(key)) << key;
    // The keys are already registered by the time a test body runs, so another attempt must report
    // false.
    EXPECT_FALSE(RewardRouter::registerRewards(pr::GameEntry::Receiver())) << "a key is registered only once";
}

TEST_F(AdsTest, WalletRewardsAddTheirAmountAndOtherKeysGrantNothing) {
    H::setGameMoney(200);
    deliver("AddMoney500");
    EXPECT_EQ(H::getGameMoney(), 700);
    deliver("AddMoney500");
    EXPECT_EQ(H::getGameMoney(), 1200);
    deliver("AddMoney1000");
    EXPECT_EQ(H::getGameMoney(), 2200);
    // Nothing is live to continue, double, unlock or start a level; empty and unknown keys find no action.
    for (const char* key : {"", "addmoney500", "Coins", "DoubleReward", "AddBullet", "UnlockFree", "GetCoinFree"}) deliver(key);
    EXPECT_EQ(H::getGameMoney(), 2200);
    RewardRouter::addMoney500("");
    EXPECT_EQ(H::getGameMoney(), 2200) << "an action given an empty key grants nothing";
}

TEST_F(AdsTest, WalletRewardsStopAtTheIntLimit) {
    for (const char* key : {"AddMoney500", "AddMoney1000"}) {
        // Only 10 below the limit, either reward would overflow a plain addition; the balance must
        // stop at the maximum.
        H::setGameMoney(std::numeric_limits<int>::max() - 10);
        deliver(key);
        EXPECT_EQ(H::getGameMoney(), std::numeric_limits<int>::max()) << key;
    }
}

TEST_F(AdsTest, AWatchedVideoCreditsThroughTheRouter) {
    H::setGameMoney(200);
    ASSERT_TRUE(pr::GameEntry::Ad().ShowRewardedVideoAd({"AddMoney1000"}));
    // Runs past the 1 second video length set in SetUp, leaving some room for the reward to
    // arrive.
    runSeconds(1.3f);
    EXPECT_EQ(H::getGameMoney(), 1200);
}

TEST_F(AdsTest, AFreeCoinVideoPaysThroughTheLiveHome) {
    H::setGameMoney(200);
    rt.createObject("MainMenuManager")->addComponent<MainMenuManager>();
    rt.frame(0.05f);
    deliver("GetCoinFree");
    EXPECT_EQ(H::getGameMoney(), 700);
}

TEST_F(AdsTest, ContinueKeysFollowTheStoredContinueType) {
    auto* menus = rt.createObject("Manager")->addComponent<LevelUIManager>();
    menus->TimeOutPanel = rt.createObject("TimeOut");
    menus->bulletOverPanel = rt.createObject("BulletOver");
    menus->OnClickContinue();  // continue type 2, then a video for time
    deliver("AddBullet");      // whichever key comes back, the stored type decides
    // Both panels start out active, so the one that closes tells which continue ran: the time one,
    // although the bullet key was delivered.
    EXPECT_FALSE(menus->TimeOutPanel->activeSelf());
    EXPECT_TRUE(menus->bulletOverPanel->activeSelf());
    pr::destroy(&menus->object());
    // The destroyed menus are gone after this frame, and only then does the next key test the case
    // without them.
    rt.frame(0.05f);
    deliver("AddTime");  // menus gone: nothing to call
}

TEST_F(AdsTest, DoubleRewardReachesTheLiveLevelMenusOnly) {
    auto* menus = rt.createObject("Manager")->addComponent<LevelUIManager>();
    menus->rewarded_2x_button = rt.createObject("Double");
    menus->cashEarnedAmount = 100;
    deliver("DoubleReward");
    EXPECT_FALSE(menus->rewarded_2x_button->activeSelf());
    // The 100 earned is doubled, and the button is hidden along with it.
    EXPECT_EQ(menus->cashEarnedAmount, 200);
}

TEST_F(AdsTest, TheGarageIsReachedByItsRegisteredName) {
    // Without a garage in the scene the key finds nothing to call and nothing breaks.
    EXPECT_TRUE(deliver("UnlockFree"));
}

// One row of the consent table: the stored answer, and the prompt state and consent string
// expected from it. Only a stored 2 gives "1"; a missing key and a 0 both bring up the prompt.
struct ConsentCase {
    const char* what;
    int stored;  // -1: key missing
    bool promptShown;
    const char* consent;
};

TEST_F(AdsTest, ConsentPromptAndStringFromTheStoredAnswer) {
    const ConsentCase cases[] = {
        {"never answered", -1, true, "0"},
        {"answered nothing", 0, true, "0"},
        {"accepted", 1, false, "0"},
        {"denied", 2, false, "1"},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous row's answer, without which the missing-key case could not be told
        // apart.
        store.deleteAll();
        if (c.stored >= 0) Prefs::setInt(adMobManager::kConsentKey, c.stored);
        pr::SceneObject* holder = rt.createObject("Ads");
        pr::SceneObject* prompt = rt.createObject("Prompt", holder);
        // The prompt starts in the opposite state, so the check passes only if the manager changed
        // it.
        prompt->setActive(!c.promptShown);
        auto* ads = holder->addComponent<adMobManager>();
        ads->concentPromptObj = prompt;
        rt.frame(0.05f);
        EXPECT_EQ(prompt->activeSelf(), c.promptShown);
        EXPECT_EQ(ads->consent, c.consent);
        EXPECT_EQ(adMobManager::myAdmobInstance.get(), ads);
        // The manager must be gone before the next row, because a second one alongside it would
        // remove itself.
        pr::destroy(holder);
        rt.frame(0.05f);
    }
}

TEST_F(AdsTest, ConsentAnswersAreStoredAndLaterManagersGo) {
    auto* ads = rt.createObject("Ads")->addComponent<adMobManager>();
    const std::tuple<GDPRConsent, int, const char*> answers[] = {
        {GDPRConsent::Deny, 2, "1"}, {GDPRConsent::Unset, 1, "0"}, {GDPRConsent::Accept, 1, "0"}};
    for (auto [answer, stored, consent] : answers) {
        ads->SetGameConsent(answer);
        EXPECT_EQ(Prefs::getInt(adMobManager::kConsentKey), stored);
        EXPECT_EQ(ads->consent, consent);
    }
    pr::SceneObject* copy = rt.createObject("Ads2");
    copy->addComponent<adMobManager>();
    rt.frame(0.05f);
    EXPECT_EQ(rt.find("Ads2"), nullptr) << "a second manager removes itself";
    EXPECT_EQ(adMobManager::_instance.get(), ads);
}

TEST_F(AdsTest, NoVideoNoticeShowsOnceForASecond) {
    auto* manager = rt.createObject("AdManager")->addComponent<AdManager>();
    manager->sorrynoadsObj = rt.createObject("Sorry");
    manager->sorrynoadsObj->setActive(false);
    // The listener is there to be dropped: with no video to show, the request must leave none
    // subscribed.
    manager->AdShown.subscribe([] {});
    manager->ShowRewardedAd();
    EXPECT_EQ(manager->AdShown.count(), 0);
    EXPECT_TRUE(manager->sorrynoadsObj->activeSelf());
    runSeconds(0.5f);
    manager->ShowRewardedAd();
    // This is 1.05 s after the first press but only 0.55 s after the second, so a hidden notice
    // proves that the second press did not restart the delay.
    runSeconds(0.55f);
    EXPECT_FALSE(manager->sorrynoadsObj->activeSelf()) << "hidden a second after the first press";
    // Passes the moment, 1.5 s in, when a timer from the second press would end, and the notice
    // must still be hidden.
    runSeconds(0.6f);
    EXPECT_FALSE(manager->sorrynoadsObj->activeSelf());
}

} // namespace
