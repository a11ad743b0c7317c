#pragma once
// The achievements service's screen: every achievement the game describes,
// the earned ones with a gold trophy, the others locked, and a close control.
#include "platform/services/GameServices.h"

#include <vector>

namespace pr {

class SceneObject;

class AchievementsScreen {
public:
    // Replaces a screen already open.
    static SceneObject* open(const std::vector<AchievementEntry>& entries);
    static bool isOpen();
    static void close();

private:
    static void addRow(SceneObject& list, const AchievementEntry& entry, int index);
};

} // namespace pr
