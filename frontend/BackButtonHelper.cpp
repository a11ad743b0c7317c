/*
 * Turns a stored state name into one of the hub's signals and fires it on a press. Screens set
 * backState beforehand, and listeners on the signals do the actual switching.
 */
#include "frontend/BackButtonHelper.h"

#include "platform/core/Runtime.h"

PR_COMPONENT(BackButtonHelper) {
    t.field("backState", &BackButtonHelper::backState);
    t.method("BackButtonPressd", &BackButtonHelper::BackButtonPressd);
}

void BackButtonHelper::awake() {
    if (_Instance) return;  // the first hub stays; later copies are inert
    _Instance = this;
    pr::keepAlive(&object());
}

void BackButtonHelper::BackButtonPressd() {
    // The state is not cleared afterwards, so a second press fires the same signal again unless
    // something has written a new state in between.
    if (pr::Signal* e = eventFor(backState)) e->invoke();
}

// The match is exact, including case, and the returned pointer refers to a member of this hub.
pr::Signal* BackButtonHelper::eventFor(std::string_view state) {
    if (state == MAINMENU_BY_WEPONMENU) return &openMainMenuByWeaponMenu;
    if (state == MAINMENU_BY_STORE) return &openMainMenuByStore;
    if (state == SHOPEMENU) return &openShopeMenu;
    if (state == WEPONMENU) return &openWeaponsMenu;
    if (state == SKINMENU) return &openSkinMenu;
    if (state == MODEMENU) return &openModeMenu;
    if (state == LEVELMENU) return &openLevelMenu;
    return nullptr;
}
