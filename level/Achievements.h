#pragma once
// Announces an achievement by its configured name and id pair, when the
// achievements component is live.
#include "frontend/Check_Achievements.h"

#include <string>

inline void announceAchievement(std::string Check_Achievements::*name, std::string Check_Achievements::*id) {
    if (Check_Achievements* a = Check_Achievements::instance()) a->UnlockAchievements(a->*name, a->*id);
}
