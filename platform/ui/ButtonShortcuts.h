#pragma once
// Keys that press on-screen buttons. A bound key clicks the topmost button,
// seen and interactable, whose object bears one of the bound names, as a
// tap on it would; a button hidden under a panel or outside the screen is
// not pressed. Checked at the start of every frame, after the pointers.
#include "platform/core/Runtime.h"
#include "platform/input/Key.h"
#include "platform/render/Rect.h"

#include <string>
#include <vector>

namespace pr::ui {

class Button;

class ButtonShortcuts : public System {
public:
    // The runtime's shortcuts, added on first use.
    static ButtonShortcuts& of(Runtime& runtime);

    // Names are tried in the order given: the first name that has a
    // visible button wins.
    void bind(Key key, std::vector<std::string> buttonNames);

    // A button a tap could press now, and where it is on the screen.
    struct SeenButton {
        Button* button;
        Rect bounds;
    };
    // Every seen, interactable button, the topmost last.
    static std::vector<SeenButton> seenButtons();
    // The topmost seen, interactable button with that object name, or nullptr.
    static Button* visibleButton(const std::string& name);
    // Clicks the visible button of the first name that has one; false when none has.
    static bool press(const std::vector<std::string>& names);

    void beginFrame() override;

private:
    struct Binding {
        Key key;
        std::vector<std::string> names;
    };
    std::vector<Binding> bindings_;
};

} // namespace pr::ui
