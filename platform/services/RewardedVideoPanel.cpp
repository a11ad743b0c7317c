/*
 * open() assembles the widgets and hands them to the component, and update() then drives them from
 * elapsed unscaled time. A video ends in one of two ways: reaching length posts the reward key and
 * closes the panel, while Close(), called by the button or by the closeAt check, closes it without
 * posting. Both set finished_, so whichever comes first rules out the other while the object waits
 * to be destroyed.
 */
#include "platform/services/RewardedVideoPanel.h"

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/services/NativeMsgReceiver.h"
#include "platform/services/OverlayWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace pr {

PR_COMPONENT(RewardedVideoPanel) {
    t.field("rewardKey", &RewardedVideoPanel::rewardKey);
    t.field("length", &RewardedVideoPanel::length);
    t.field("closeAt", &RewardedVideoPanel::closeAt);
    t.method("Close", &RewardedVideoPanel::Close);
}

namespace {
const Color kWhite(1, 1, 1);
const Color kGold(1.0f, 0.78f, 0.2f);
}

RewardedVideoPanel* RewardedVideoPanel::open(NativeMsgReceiver& receiver, const std::string& key, float length,
                                             float closeAt) {
    SceneObject* screen = OverlayWidgets::screen("RewardedVideo", Color(0.02f, 0.03f, 0.06f, 1.0f));
    if (!screen) return nullptr;

    SceneObject* stage = OverlayWidgets::box(*screen, "Stage", {0, 60}, {1100, 620});
    OverlayWidgets::image(*stage, "rounded", Color(0.13f, 0.24f, 0.45f), 36);
    SceneObject* glow = OverlayWidgets::box(*stage, "Glow", {0, 40}, {420, 420});
    OverlayWidgets::image(*glow, "softdot", Color(1.0f, 0.85f, 0.35f, 0.55f)).raycastTarget = false;
    SceneObject* picture = OverlayWidgets::box(*stage, "Picture", {0, 40}, {230, 230});
    OverlayWidgets::image(*picture, "icon:f140", kGold).raycastTarget = false;  // bullseye
    SceneObject* caption = OverlayWidgets::box(*stage, "Caption", {0, -220}, {1000, 80});
    OverlayWidgets::text(*caption, "观看完整视频即可领取奖励", 46, kWhite);

    SceneObject* badge = OverlayWidgets::box(*screen, "Badge", {-820, 470}, {190, 64});
    OverlayWidgets::image(*badge, "rounded", Color(0, 0, 0, 0.55f), 32);
    OverlayWidgets::text(*OverlayWidgets::fill(*badge, "Label"), "广告", 34, kWhite);

    SceneObject* track = OverlayWidgets::box(*screen, "Track", {0, -330}, {1100, 26});
    OverlayWidgets::image(*track, "rounded", Color(1, 1, 1, 0.18f), 13);
    SceneObject* bar = OverlayWidgets::fill(*track, "Bar");
    ui::Image& fill = OverlayWidgets::image(*bar, "", kGold);
    fill.type = ui::ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0;

    SceneObject* left = OverlayWidgets::box(*screen, "SecondsLeft", {0, -400}, {1100, 60});
    ui::Text& leftText = OverlayWidgets::text(*left, "", 36, Color(1, 1, 1, 0.85f));

    auto* panel = screen->addComponent<RewardedVideoPanel>();
    panel->receiver_ = &receiver;
    panel->rewardKey = key;
    // Kept above zero because update() divides by length to fill the bar.
    panel->length = std::max(length, 0.1f);
    panel->closeAt = closeAt;
    panel->progressBar = &fill;
    panel->secondsLeft = &leftText;
    panel->picture = picture;
    // The handler reaches the panel through a Ref and does nothing when that yields null, instead
    // of holding a raw pointer.
    OverlayWidgets::button(*screen, "Close", {860, 460}, {110, 110}, "icon:f00d", Color(0, 0, 0, 0.6f),
                           [ref = Ref<RewardedVideoPanel>(panel)] {
                               if (auto* p = ref.get()) p->Close();
                           });
    // Fills in the bar and the countdown before the panel is first seen, so every field must be
    // set by now. It also adds the current frame's time to elapsed, and with a closeAt of 0 the
    // returned panel can already be closing.
    panel->update();
    return panel;
}

void RewardedVideoPanel::update() {
    if (finished_) return;
    elapsed += Time::unscaledDeltaTime();
    // An early close counts only before the end. With length 4 and closeAt 2, a long frame that
    // jumps from 1.9 to 4.1 seconds skips this branch and earns the reward.
    if (closeAt >= 0 && elapsed >= closeAt && elapsed < length) {
        Close();
        return;
    }
    const float shown = std::min(elapsed, length);
    if (auto* bar = progressBar.get()) bar->fillAmount = shown / length;
    // Rounded up, so 1.7 seconds left reads 2, and 0 appears only once the video is over.
    if (auto* t = secondsLeft.get())
        t->text = std::to_string(static_cast<int>(std::ceil(length - shown))) + " 秒后获得奖励";
    animatePicture();
    if (elapsed < length) return;
    finished_ = true;
    // The key is only queued here, so its action runs at the start of a later frame, after this
    // panel has been told to close. receiver_ stays null on a panel that open() did not build, and
    // then no key is posted.
    if (receiver_) receiver_->post(rewardKey);
    OverlayWidgets::close(&object());
}

void RewardedVideoPanel::Close() {
    if (finished_) return;
    finished_ = true;
    OverlayWidgets::close(&object());
}

void RewardedVideoPanel::animatePicture() {
    SceneObject* p = picture.get();
    if (!p) return;
    // The scale swings between 0.88 and 1.12 about every 1.26 seconds, while the turn of 40
    // degrees a second takes 9 seconds to go round.
    const float pulse = 1.0f + 0.12f * std::sin(elapsed * 5.0f);
    p->transform().setLocalScale(Vec3(pulse, pulse, 1));
    p->transform().setLocalEulerAngles(Vec3(0, 0, elapsed * 40.0f));
}

} // namespace pr
