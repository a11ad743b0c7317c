/*
 * Plays rewarded videos, interstitials and overlay pages in a stepped runtime and checks what the
 * player sees and what the game gets back. A video request names a key; when the video is watched
 * to its end, the receiver runs the action registered under that key. The ad outcome, video
 * length, interstitial cap and time scale are global, so each change has to be undone for the
 * tests that follow.
 */
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameEntry.h"
#include "platform/services/OverlayWidgets.h"
#include "platform/services/RewardedVideoPanel.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pr {
namespace {

// A runtime with an empty scene and a receiver key that records deliveries.
class PublishingSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::use(&store);
        rt.scenes().createScene("Test");
        GameEntry::Receiver().add(kKey, [this](const std::string& key) {
            delivered.push_back(key);
            deliveredAtFrame = Time::frameCount();
        });
        // Two seconds keeps the runs short; TearDown sets 4 again.
        GameEntry::Ad().setVideoLength(2.0f);
    }
    void TearDown() override {
        GameEntry::Receiver().remove(kKey);  // its action points at this fixture
        GameEntry::setAdOutcome(AdOutcome::Complete);
        GameEntry::Ad().setVideoLength(4.0f);
        Prefs::use(nullptr);
    }
    void runSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) rt.frame(0.1f);
    }

    static constexpr const char* kKey = "SdkTestReward";
    PrefStore store;
    Runtime rt;
    std::vector<std::string> delivered;
    std::uint64_t deliveredAtFrame = 0;
};

TEST_F(PublishingSdkTest, OutcomesOfARewardedVideo) {
    struct Case {
        const char* outcome;
        bool shown;
        bool rewarded;
    };
    for (const Case c : {Case{"complete", true, true}, Case{"skip", true, false}, Case{"unavailable", false, false}}) {
        SCOPED_TRACE(c.outcome);
        delivered.clear();
        // The text form reports whether the name is known, so a misspelt case stops the test here.
        ASSERT_TRUE(GameEntry::setAdOutcome(c.outcome));
        EXPECT_EQ(GameEntry::Ad().ShowRewardedVideoAd({kKey}), c.shown);
        // An unavailable ad opens no overlay, so the player sees nothing.
        EXPECT_EQ(GameEntry::Ad().overlay() != nullptr, c.shown);
        // 1.5 s is inside the 2 s video, and the second run brings the total to 3 s, past its end.
        runSeconds(1.5f);
        EXPECT_TRUE(delivered.empty()) << "nothing comes back before the end";
        runSeconds(1.5f);
        EXPECT_EQ(delivered, c.rewarded ? std::vector<std::string>{kKey} : std::vector<std::string>{});
        EXPECT_EQ(GameEntry::Ad().overlay(), nullptr) << "the video closed";
    }
    EXPECT_FALSE(GameEntry::setAdOutcome("sometimes"));
}

TEST_F(PublishingSdkTest, VideoRunsWhileTheGameIsPausedAndDeliversOnALaterFrame) {
    // With a scale of 0 no scaled time passes, so the video can finish only if it counts real
    // frame time.
    Time::setTimeScale(0);
    ASSERT_TRUE(GameEntry::Ad().ShowRewardedVideoAd({kKey}));
    auto* panel = GameEntry::Ad().overlay()->getComponent<RewardedVideoPanel>();
    ASSERT_NE(panel, nullptr);
    std::uint64_t finishedAt = 0;
    // The frame limit turns a video that never delivers into a failed check instead of an endless
    // loop.
    while (delivered.empty() && Time::frameCount() < 100) {
        rt.frame(0.1f);
        // Records only the first frame after which the overlay is gone.
        if (!finishedAt && GameEntry::Ad().overlay() == nullptr) finishedAt = Time::frameCount();
    }
    ASSERT_EQ(delivered.size(), 1u);
    // Holds for a delivery in the frame recorded as finishedAt or any later one. If the overlay
    // was never seen closed, 0 - 1 wraps to the largest value and the check fails.
    EXPECT_GT(deliveredAtFrame, finishedAt - 1) << "the key arrives at the start of a frame after the video";
    // The scale would otherwise stay 0 for the tests that follow.
    Time::setTimeScale(1);
}

TEST_F(PublishingSdkTest, ClosingEarlyGrantsNothingAndASecondRequestWaitsItsTurn) {
    ASSERT_TRUE(GameEntry::Ad().ShowRewardedVideoAd({kKey}));
    // The second request is refused, not queued: it must be made again once the video is gone.
    EXPECT_FALSE(GameEntry::Ad().ShowRewardedVideoAd({kKey})) << "one video at a time";
    runSeconds(1.0f);
    SceneObject* close = GameEntry::Ad().overlay()->find("Close");
    ASSERT_NE(close, nullptr);
    close->getComponent<ui::Button>()->onClick.invoke();
    // Runs well past the 2 s the video would have lasted, so a reward that came late would be
    // noticed.
    runSeconds(3.0f);
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(GameEntry::Ad().ShowRewardedVideoAd({})) << "a request without a key";
}

TEST_F(PublishingSdkTest, InterstitialsAndPagesAreClosableCards) {
    ASSERT_TRUE(GameEntry::Ad().ShowInterstitialAd({}));
    SceneObject* card = GameEntry::Ad().overlay();
    ASSERT_NE(card, nullptr);
    card->find("Card/Close")->getComponent<ui::Button>()->onClick.invoke();
    // The overlay is checked after a frame has run, not straight after the click.
    rt.frame(0.1f);
    EXPECT_EQ(GameEntry::Ad().overlay(), nullptr);

    // Only web addresses leave the game; anything else shows the page itself.
    EXPECT_TRUE(GameEntry::Ad().PrivacyPolicy({"file:///etc/passwd"}));
    ASSERT_NE(GameEntry::Ad().overlay(), nullptr);
    EXPECT_EQ(GameEntry::Ad().overlay()->name, "ServicePage");

    // The outcome applies to interstitials as well as to videos.
    GameEntry::setAdOutcome(AdOutcome::Unavailable);
    OverlayWidgets::close(GameEntry::Ad().overlay());
    EXPECT_FALSE(GameEntry::Ad().ShowInterstitialAd({}));
}

// Asked for at every level start: shown at 60 s of play, then not again for three minutes.
TEST_F(PublishingSdkTest, CappedInterstitialsShowAtMostOncePerThreeMinutesAndNotInTheFirst) {
    AdComponent& ads = GameEntry::Ad();
    ads.setInterstitialCap(true);
    std::vector<int> shownAt;
    for (int second = 0; second <= 420; ++second) {
        // Asks every 20 s, and one frame of 1 s follows each pass, so second equals the play time
        // so far. The requests at 0, 20 and 40 are refused.
        if (second % 20 == 0 && ads.ShowInterstitialAd({})) {
            shownAt.push_back(second);
            // Closed at once, so no card is still open when the next request comes.
            OverlayWidgets::close(ads.overlay());
        }
        rt.frame(1.0f);
    }
    // Other tests expect an interstitial right at the start, which the cap would refuse.
    ads.setInterstitialCap(false);
    // Both limits include their end: 60 is allowed, then 60 + 180 = 240 and 240 + 180 = 420.
    EXPECT_EQ(shownAt, (std::vector<int>{60, 240, 420}));
}

TEST_F(PublishingSdkTest, AntiaddictionOverlays) {
    AntiaddictionComponent& a = GameEntry::Antiaddiction();
    a.ShowLoadingPanel(true);
    a.ShowHealthNotice();
    EXPECT_TRUE(a.loadingPanelShown());
    EXPECT_TRUE(a.healthNoticeShown());
    // Hiding the loading panel must leave the notice alone; the two are shown and hidden
    // independently.
    a.ShowLoadingPanel(false);
    a.CanvasLogEnable(false);
    EXPECT_FALSE(a.loadingPanelShown());
    EXPECT_FALSE(a.logEnabled());
    EXPECT_TRUE(a.healthNoticeShown()) << "the notice waits for the player";
}

TEST(NativeMsgReceiverTest, KeysAreRegisteredOnceAndNeverEmpty) {
    NativeMsgReceiver receiver;
    int calls = 0;
    EXPECT_TRUE(receiver.add("A", [&](const std::string&) { ++calls; }));
    // A second action under a taken key is refused and the first one stays. The refused actions
    // add 100, so a final count of 1 shows that only the first ran, and ran once.
    EXPECT_FALSE(receiver.add("A", [&](const std::string&) { calls += 100; }));
    EXPECT_FALSE(receiver.add("", [&](const std::string&) { calls += 100; }));
    EXPECT_TRUE(receiver.MsgProcess("A"));
    EXPECT_FALSE(receiver.MsgProcess(""));
    EXPECT_FALSE(receiver.MsgProcess("B"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(receiver.remove("A"));
    EXPECT_FALSE(receiver.MsgProcess("A"));
    // Removing a key frees it for a new action.
    EXPECT_TRUE(receiver.add("A", [&](const std::string&) { calls += 10; }));
}

} // namespace
} // namespace pr
