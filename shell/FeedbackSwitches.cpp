#include "shell/FeedbackSwitches.h"

#include "platform/prefs/Prefs.h"
#include "shell/PlayerPrefHelper.h"

bool FeedbackSwitches::isOn(std::string_view key) { return pr::Prefs::getInt(key, 1) == 1; }

void FeedbackSwitches::set(std::string_view key, bool on) { pr::Prefs::setInt(key, on ? 1 : 0); }

bool FeedbackSwitches::soundOn() { return isOn(PlayerPrefHelper::IS_SOUND_ON); }
bool FeedbackSwitches::musicOn() { return isOn(PlayerPrefHelper::IS_MUSIC_ON); }
bool FeedbackSwitches::vibrationOn() { return isOn(PlayerPrefHelper::IS_VIBRATION_ON); }
