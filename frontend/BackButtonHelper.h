#pragma once
// The hub behind the shooting home's on-screen Back button. It survives scene
// loads; each screen, when it opens, writes the back state that the next
// press must undo, and a press fires the event of that state. One step only:
// the state is a single value, not a stack.
#include "platform/core/Signal.h"
#include "platform/core/Component.h"

#include <string>
#include <string_view>

class BackButtonHelper : public pr::Component {
public:
    static inline pr::Ref<BackButtonHelper> _Instance;

    // The back states; each is its own name.
    static constexpr std::string_view MAINMENU_BY_WEPONMENU = "MAINMENU_BY_WEPONMENU";
    static constexpr std::string_view MAINMENU_BY_STORE = "MAINMENU_BY_STORE";
    static constexpr std::string_view SHOPEMENU = "SHOPEMENU";
    static constexpr std::string_view WEPONMENU = "WEPONMENU";
    static constexpr std::string_view SKINMENU = "SKINMENU";
    static constexpr std::string_view MODEMENU = "MODEMENU";
    static constexpr std::string_view LEVELMENU = "LEVELMENU";

    std::string backState;

    pr::Signal openMainMenuByWeaponMenu;
    pr::Signal openMainMenuByStore;
    pr::Signal openShopeMenu;
    pr::Signal openWeaponsMenu;
    pr::Signal openSkinMenu;
    pr::Signal openModeMenu;
    pr::Signal openLevelMenu;

    // The live hub, or nullptr.
    static BackButtonHelper* instance() { return _Instance.get(); }

    void awake() override;

    // Fires the event of the current back state; an unknown state does nothing.
    void BackButtonPressd();

private:
    pr::Signal* eventFor(std::string_view state);
};
