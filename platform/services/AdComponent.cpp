/*
 * Answers the game's ad and page requests with overlays, one at a time: each request that would
 * open one first asks overlay() whether another is up and returns false if so. outcome_ steers the
 * ads alone; pages ignore it. Rewarded videos are handed to RewardedVideoPanel together with the
 * receiver, while interstitials and pages share openCard(). Pages given a web address leave
 * through DeviceServices instead.
 */
#include "platform/services/AdComponent.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/OverlayWidgets.h"
#include "platform/services/RewardedVideoPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pr {

namespace {

const Color kWhite(1, 1, 1);
const Color kCloseColour(0.85f, 0.3f, 0.25f);
// overlay() knows only these names. A card opened under a name not listed here would go unnoticed,
// and another could open on top of it.
const char* const kOverlayNames[] = {"RewardedVideo", "Interstitial", "ServicePage"};

// Searching backwards from position 0 can match only at the start, so an address further inside
// the text does not count.
bool isWebAddress(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

// A card with a title, a body and a close control over a dimmed screen.
SceneObject* openCard(const char* name, const std::string& title, const std::string& body, Color accent) {
    SceneObject* screen = OverlayWidgets::screen(name, Color(0, 0, 0, 0.72f));
    if (!screen) return nullptr;
    SceneObject* card = OverlayWidgets::box(*screen, "Card", {0, 0}, {1200, 760});
    OverlayWidgets::image(*card, "rounded", Color(0.97f, 0.96f, 0.93f), 40);
    SceneObject* header = OverlayWidgets::box(*card, "Header", {0, 300}, {1200, 160});
    OverlayWidgets::image(*header, "rounded", accent, 40);
    OverlayWidgets::text(*OverlayWidgets::fill(*header, "Title"), title, 60, kWhite);
    SceneObject* bodyBox = OverlayWidgets::box(*card, "Body", {0, -20}, {1040, 420});
    ui::Text& bodyText = OverlayWidgets::text(*bodyBox, body, 40, Color(0.2f, 0.2f, 0.24f));
    bodyText.alignment = ui::TextAnchor::UpperLeft;
    bodyText.lineSpacing = 1.3f;
    // The button closes this particular screen through its Ref rather than searching by name.
    OverlayWidgets::button(*card, "Close", {0, -300}, {360, 100}, "关闭", kCloseColour,
                           [ref = Ref<SceneObject>(screen)] { OverlayWidgets::close(ref.get()); });
    return screen;
}

} // namespace

SceneObject* AdComponent::overlay() const {
    for (const char* name : kOverlayNames)
        if (SceneObject* o = OverlayWidgets::find(name)) return o;
    return nullptr;
}

bool AdComponent::ShowRewardedVideoAd(const std::vector<std::string>& args) {
    // Without args there is no reward key to post, so nothing opens.
    if (outcome_ == AdOutcome::Unavailable || args.empty() || overlay()) return false;
    // A skipping viewer closes the video halfway.
    const float closeAt = outcome_ == AdOutcome::Skip ? videoLength_ * 0.5f : -1.0f;
    // True means that the panel opened, not that the reward was earned; with Skip it is still
    // true. At the default length of 4 seconds, Skip closes at 2.
    return RewardedVideoPanel::open(receiver_, args.front(), videoLength_, closeAt) != nullptr;
}

bool AdComponent::interstitialDue() const {
    if (!capped_) return true;
    const double now = Time::unscaledTime();
    // A negative lastInterstitial_ means none has shown since the cap was last set, so only the
    // opening wait applies. With the cap on, a request at 50 seconds is refused and one at 60
    // passes; if that one shows, the next is due at 240.
    return now >= kFirstInterstitial && (lastInterstitial_ < 0 || now - lastInterstitial_ >= kInterstitialGap);
}

bool AdComponent::ShowInterstitialAd(const std::vector<std::string>&) {
    if (outcome_ == AdOutcome::Unavailable || overlay() || !interstitialDue()) return false;
    const bool shown = openCard("Interstitial", "精彩推荐",
                                "警局新车已到店！\n驾驶警车追捕罪犯，或来到靶场练习枪法。\n\n点击下方按钮关闭广告，继续游戏。",
                                Color(0.18f, 0.4f, 0.78f)) != nullptr;
    // Recorded only when the card really opened, so a refused or failed request does not restart
    // the gap. It is recorded with the cap off too, but setInterstitialCap() clears it.
    if (shown) lastInterstitial_ = Time::unscaledTime();
    return shown;
}

bool AdComponent::PrivacyPolicy(const std::vector<std::string>& args) {
    return showPage("隐私政策",
                    "本游戏不收集、不上传任何个人信息。\n游戏进度只保存在您的设备上，"
                    "卸载游戏即全部删除。\n广告服务只在您同意后展示个性化内容。",
                    args);
}

bool AdComponent::MoreWonderful(const std::vector<std::string>& args) {
    return showPage("更多精彩", "更多警察题材的好玩游戏正在制作中，敬请期待！", args);
}

bool AdComponent::ContactCustomerService(const std::vector<std::string>& args) {
    return showPage("联系客服", "遇到问题或有好的建议？\n请在应用商店的评论区留言，我们会尽快回复。", args);
}

bool AdComponent::showPage(const char* title, const char* body, const std::vector<std::string>& args) {
    // An address goes to the system browser; only http and https are opened.
    if (!args.empty() && isWebAddress(args.front())) return DeviceServices::openURL(args.front());
    if (overlay()) return false;
    return openCard("ServicePage", title, body, Color(0.2f, 0.55f, 0.35f)) != nullptr;
}

} // namespace pr
