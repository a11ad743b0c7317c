/*
 * Shows and hides three independent overlays: a loading screen, a log strip and a health notice.
 * Each is found by its name rather than by a stored pointer, so asking for one that is already up
 * changes nothing. Only the log keeps state of its own: the requested on/off flag and the latest
 * line, both of which outlast the strip.
 */
#include "platform/services/AntiaddictionComponent.h"

#include "platform/core/SceneObject.h"
#include "platform/services/OverlayWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pr {

namespace {

constexpr const char* kLoadingPanel = "SdkLoading";
constexpr const char* kLogStrip = "SdkLog";
constexpr const char* kHealthNotice = "HealthNotice";
const Color kWhite(1, 1, 1);

bool shown(const char* name) { return OverlayWidgets::find(name) != nullptr; }

void closeAll(const char* name) {
    // Each closed panel is marked at once, so the next look finds the next one.
    while (SceneObject* o = OverlayWidgets::find(name)) OverlayWidgets::close(o);
}

} // namespace

// Calls are not counted: one hide closes the panel however many times it was asked for.
void AntiaddictionComponent::ShowLoadingPanel(bool show) {
    if (!show) {
        closeAll(kLoadingPanel);
        return;
    }
    if (shown(kLoadingPanel)) return;
    SceneObject* screen = OverlayWidgets::screen(kLoadingPanel, Color(0.05f, 0.07f, 0.1f, 1));
    if (!screen) return;
    SceneObject* spinner = OverlayWidgets::box(*screen, "Spinner", {0, 60}, {140, 140});
    OverlayWidgets::image(*spinner, "icon:f110", kWhite).raycastTarget = false;
    OverlayWidgets::text(*OverlayWidgets::box(*screen, "Label", {0, -70}, {800, 70}), "加载中…", 44, kWhite);
}

void AntiaddictionComponent::CanvasLogEnable(bool enable) {
    // Set before the early returns, so logEnabled() reports what was asked for even if no strip
    // could be built.
    logEnabled_ = enable;
    if (!enable) {
        closeAll(kLogStrip);
        return;
    }
    // Without an overlay root nothing is built and nothing retries by itself; a later call with
    // true builds the strip.
    if (shown(kLogStrip) || !OverlayWidgets::root()) return;
    SceneObject* strip = OverlayWidgets::box(*OverlayWidgets::root(), kLogStrip, {0, -510}, {1920, 60});
    OverlayWidgets::image(*strip, "", Color(0, 0, 0, 0.5f)).raycastTarget = false;
    // Starts with the stored line, so text logged while the strip was hidden appears as soon as it
    // is enabled.
    ui::Text& t = OverlayWidgets::text(*OverlayWidgets::fill(*strip, "Line", 16), lastLine_, 28, kWhite);
    t.alignment = ui::TextAnchor::MiddleLeft;
}

void AntiaddictionComponent::Log(const std::string& line) {
    // Stored first, because the strip may not exist. Each lookup below may come back null, and the
    // line is then only remembered. "Line" must match the child name given in CanvasLogEnable().
    lastLine_ = line;
    SceneObject* strip = OverlayWidgets::find(kLogStrip);
    SceneObject* text = strip ? strip->find("Line") : nullptr;
    if (auto* t = text ? text->getComponent<ui::Text>() : nullptr) t->text = line;
}

void AntiaddictionComponent::ShowHealthNotice() {
    if (shown(kHealthNotice)) return;
    SceneObject* screen = OverlayWidgets::screen(kHealthNotice, Color(0, 0, 0, 0.75f));
    if (!screen) return;
    SceneObject* card = OverlayWidgets::box(*screen, "Card", {0, 0}, {1100, 640});
    OverlayWidgets::image(*card, "rounded", Color(0.97f, 0.96f, 0.93f), 40);
    OverlayWidgets::text(*OverlayWidgets::box(*card, "Title", {0, 230}, {1000, 90}), "健康游戏忠告", 60,
                         Color(0.75f, 0.2f, 0.15f));
    ui::Text& body = OverlayWidgets::text(*OverlayWidgets::box(*card, "Body", {0, 10}, {900, 300}),
                                          "抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n"
                                          "适度游戏益脑，沉迷游戏伤身。\n合理安排时间，享受健康生活。",
                                          42, Color(0.2f, 0.2f, 0.24f));
    body.lineSpacing = 1.35f;
    // The notice has no timer or hide call here; this button is its way out, and it closes the
    // screen it was built with.
    OverlayWidgets::button(*card, "Close", {0, -240}, {360, 100}, "我知道了", Color(0.2f, 0.55f, 0.35f),
                           [ref = Ref<SceneObject>(screen)] { OverlayWidgets::close(ref.get()); });
}

// Both answers come from the overlays themselves, so a notice closed by its button stops counting
// without any flag to update.
bool AntiaddictionComponent::loadingPanelShown() const { return shown(kLoadingPanel); }
bool AntiaddictionComponent::healthNoticeShown() const { return shown(kHealthNotice); }

} // namespace pr
