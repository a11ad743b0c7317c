// A gamepad in a menu: the d-pad and the left stick move the focus to the
// nearest button that way, A presses it, B presses the screen's Back.
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/GamepadFocus.h"

#include <gtest/gtest.h>

namespace pr::ui::test {
namespace {

struct Pad : ::testing::Test {
    UiWorld world{"Pad"};
    GamepadFocus& focus = GamepadFocus::of(world.rt);

    void press(GamepadButton b) {
        world.input.gamepadButtonDown(b);
        world.step();
        world.input.gamepadButtonUp(b);
        world.step();
    }
    std::string focusedName() const { return focus.focused() ? focus.focused()->object().name : "none"; }
};

TEST_F(Pad, TheDpadMovesTheFocusToTheNearestButtonThatWayAndAPressesIt) {
    world.step();
    EXPECT_EQ(focusedName(), "none");
    press(GamepadButton::DpadRight);  // the first move starts at the top-left button
    EXPECT_EQ(focusedName(), "Back");
    struct Step {
        GamepadButton move;
        const char* lands;
    };
    for (const Step s : {Step{GamepadButton::DpadDown, "Left"}, Step{GamepadButton::DpadRight, "Middle"},
                         Step{GamepadButton::DpadDown, "Below"}, Step{GamepadButton::DpadUp, "Middle"},
                         Step{GamepadButton::DpadRight, "Right"}, Step{GamepadButton::DpadRight, "Right"}}) {
        press(s.move);
        EXPECT_EQ(focusedName(), s.lands);
    }
    press(GamepadButton::A);
    EXPECT_EQ(world.counter().total, 100);
    press(GamepadButton::B);
    EXPECT_EQ(world.counter().total, 1100);
}

TEST_F(Pad, AHeldStickRepeatsAndAHiddenButtonLosesTheFocus) {
    press(GamepadButton::DpadDown);  // Back
    press(GamepadButton::DpadDown);  // Left
    world.input.gamepadAxis(GamepadAxis::LeftX, 1);
    world.step();
    EXPECT_EQ(focusedName(), "Middle");
    world.step(static_cast<int>(GamepadFocus::kRepeatSeconds / UiWorld::kStep) + 1);
    EXPECT_EQ(focusedName(), "Right");
    world.input.gamepadAxis(GamepadAxis::LeftX, 0);
    world.find("Canvas/Right").setActive(false);
    world.step();
    EXPECT_EQ(focusedName(), "none");
    press(GamepadButton::A);
    EXPECT_EQ(world.counter().total, 0);
}

} // namespace
} // namespace pr::ui::test
