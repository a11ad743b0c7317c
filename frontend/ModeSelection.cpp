/*
 * Fills the mode tiles from the stored progress whenever the panel is enabled, so stars or unlocks
 * earned since the last visit appear without any notification.
 */
#include "frontend/ModeSelection.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"

#include <algorithm>

PR_COMPONENT(ModeSelection) {
    t.field("mode", &ModeSelection::mode);
    t.field("starsTextMode", &ModeSelection::starsTextMode);
    t.field("lokedImages", &ModeSelection::lokedImages);
}

void ModeSelection::onEnable() {
    // The tile list decides how many modes show; a shorter text or lock list only skips its part.
    for (size_t i = 0; i < mode.size(); ++i) {
        // Stored modes count from 1 and the lists from 0, so tile 0 reads mode 1.
        const int m = static_cast<int>(i) + 1;
        if (i < starsTextMode.size())
            if (auto* t = starsTextMode[i].get()) t->text = std::to_string(PlayerPrefHelper::getStarTotal(m));
        if (i < lokedImages.size())
            if (auto* lock = lokedImages[i].get()) lock->object().setActive(!PlayerPrefHelper::getModeUnlocked(m));
    }
    // The second test keeps the flag from being written again on later visits.
    if (PlayerPrefHelper::getModeUnlocked(2) && !PlayerPrefHelper::isUnlockModePromptShown())
        PlayerPrefHelper::setUnlockModePromptShown();
}
