#pragma once
// A gamepad in menus: the d-pad or the left stick moves a visible focus (a
// frame over the button) to the nearest seen button in that direction, A
// presses the focused button and B presses the screen's Back (or the Close
// of the dialog on top). The focus appears with the first move and leaves
// when its button does (a closed panel, a new scene).
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace pr::ui {

class Button;

class GamepadFocus : public System {
public:
    // The names B presses, first seen first.
    std::vector<std::string> backNames{"Back", "Close"};
    // A stick pushed this far counts as a d-pad press; held, it repeats.
    static constexpr float kStickPress = 0.6f;
    static constexpr float kRepeatSeconds = 0.3f;
    static constexpr int kSortingOrder = 10000;  // above every canvas, the publisher's included

    static GamepadFocus& of(Runtime& runtime);

    Button* focused() const { return focused_.get(); }
    void beginFrame() override;

private:
    Vec2 wantedMove();
    void moveFocus(Vec2 direction);
    void showFrame();
    Ref<Button> focused_;
    Ref<SceneObject> frame_;
    Vec2 heldDirection_{0};
    float repeatIn_ = 0;
};

} // namespace pr::ui
