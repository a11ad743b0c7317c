#pragma once
// The publishing SDK's advertising, as the game calls it. A rewarded video
// plays as a short full-screen clip with a progress bar and a close control;
// watched to the end it posts its reward key to the receiver, closed early or
// unavailable nothing comes back. An interstitial is a closable full-screen
// card. The publisher's pages open as a panel, or in the system browser when
// an http/https address is passed. Every call returns at once; the bool says
// whether something was shown.
#include <string>
#include <vector>

namespace pr {

class NativeMsgReceiver;
class SceneObject;

// What the stand-in does with ad requests (--ads complete|skip|unavailable).
enum class AdOutcome { Complete, Skip, Unavailable };

class AdComponent {
public:
    explicit AdComponent(NativeMsgReceiver& receiver) : receiver_(receiver) {}

    // args[0] is the reward key.
    bool ShowRewardedVideoAd(const std::vector<std::string>& args);
    bool ShowInterstitialAd(const std::vector<std::string>& args);
    bool PrivacyPolicy(const std::vector<std::string>& args);
    bool MoreWonderful(const std::vector<std::string>& args);
    bool ContactCustomerService(const std::vector<std::string>& args);

    AdOutcome outcome() const { return outcome_; }
    void setOutcome(AdOutcome outcome) { outcome_ = outcome; }
    // Seconds a rewarded video runs (real time).
    float videoLength() const { return videoLength_; }
    void setVideoLength(float seconds) { videoLength_ = seconds; }

    // Capped as real ad mediation caps them, interstitials show at most once
    // per kInterstitialGap seconds of play and not before kFirstInterstitial;
    // the game asks just as often. Off unless turned on.
    static constexpr double kFirstInterstitial = 60;
    static constexpr double kInterstitialGap = 180;
    void setInterstitialCap(bool capped) {
        capped_ = capped;
        lastInterstitial_ = -1;
    }

    // The overlay on screen now (video, card or page), or nullptr.
    SceneObject* overlay() const;

private:
    bool showPage(const char* title, const char* body, const std::vector<std::string>& args);

    NativeMsgReceiver& receiver_;
    AdOutcome outcome_ = AdOutcome::Complete;
    float videoLength_ = 4.0f;
    bool capped_ = false;
    double lastInterstitial_ = -1;  // seconds of play when the last one showed
    bool interstitialDue() const;
};

} // namespace pr
