/*
 * Every read and write goes straight to the preferences, with no copy kept here, so a flip on one
 * screen is what the next read anywhere sees.
 */
#include "shell/FeedbackSwitches.h"

#include "platform/prefs/Prefs.h"
#include "platform/ui/Show.h"
#include "shell/PlayerPrefHelper.h"

// Only exactly 1 is on; any other stored number reads as off, and flipping it then stores 1.
bool FeedbackSwitches::isOn(std::string_view key) { return pr::Prefs::getInt(key, 1) == 1; }

void FeedbackSwitches::set(std::string_view key, bool on) { pr::Prefs::setInt(key, on ? 1 : 0); }

bool FeedbackSwitches::soundOn() { return isOn(PlayerPrefHelper::IS_SOUND_ON); }
bool FeedbackSwitches::musicOn() { return isOn(PlayerPrefHelper::IS_MUSIC_ON); }
bool FeedbackSwitches::vibrationOn() { return isOn(PlayerPrefHelper::IS_VIBRATION_ON); }

namespace {

void showValue(bool on, const SwitchView& view) {
    pr::ui::setActive(view.holder, on);
    pr::ui::setSprite(view.icon, on ? view.onSprite : view.offSprite);
}

} // namespace

void FeedbackSwitches::show(std::string_view key, const SwitchView& view) { showValue(isOn(key), view); }

bool FeedbackSwitches::flip(std::string_view key, const SwitchView& view) {
    const bool on = !isOn(key);
    set(key, on);
    showValue(on, view);
    return on;
}
