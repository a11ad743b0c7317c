/*
 * Finds the level page once at start and asks highlightLevel to pick out one entry, first from the
 * stored level and later from a press. Both paths pass the page's full lists along with the chosen
 * button and caption; without a page they do nothing.
 */
#include "driving/TraingUIBtnPresed.h"

#include "driving/LevelHighlight.h"
#include "driving/TraingLevSelect.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"

PR_COMPONENT(TraingUIBtnPresed) {
    t.field("levname", &TraingUIBtnPresed::levname);
}

void TraingUIBtnPresed::start() {
    levelselObj = pr::findObjectOfType<TraingLevSelect>(true);
    TraingLevSelect* page = levelselObj.get();
    if (!page) return;
    const int current = pr::Prefs::getInt(PlayerPrefHelper::CURRENT_LEVEL);
    // Stored levels count from 1 and the lists from 0, so level 5 becomes index 4, while 0 stays 0
    // instead of turning into -1.
    const int index = current <= 0 ? current : current - 1;
    highlightLevel(page->ArrivalLevels, page->LevelNames, buttonAt(page->ArrivalLevels, index),
                   captionAt(page->LevelNames, index), kScale);
}

void TraingUIBtnPresed::onPointerDown(const pr::PointerEvent&) {
    if (TraingLevSelect* page = levelselObj.get())
        highlightLevel(page->ArrivalLevels, page->LevelNames, &object(), levname.get(), kScale);
}
