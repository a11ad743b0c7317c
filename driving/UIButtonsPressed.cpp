/*
 * Finds the level page once at start and passes its full lists to highlightLevel, together with
 * the entry to pick out. A press uses this button's own object and caption, so it needs no index;
 * if no page was found, presses are ignored.
 */
#include "driving/UIButtonsPressed.h"

#include "driving/DrivingPrefs.h"
#include "driving/LevelHighlight.h"
#include "driving/LevelSelect.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

PR_COMPONENT(UIButtonsPressed) {
    t.field("levname", &UIButtonsPressed::levname);
}

void UIButtonsPressed::start() {
    levelselObj = pr::findObjectOfType<LevelSelect>();
    LevelSelect* page = levelselObj.get();
    if (!page) return;
    // The unlocked count becomes a zero-based index: with 3 levels open, the newest is entry 2.
    const int newest = DrivingPrefs::unlockedLevels(PlayMode::Arrivial) - 1;
    highlightLevel(page->ArrivalLevels, page->LevelNames, buttonAt(page->ArrivalLevels, newest),
                   captionAt(page->LevelNames, newest), kScale);
}

void UIButtonsPressed::onPointerDown(const pr::PointerEvent&) {
    if (LevelSelect* page = levelselObj.get())
        highlightLevel(page->ArrivalLevels, page->LevelNames, &object(), levname.get(), kScale);
}
