/*
 * Sends taps, drags and scripted input through a menu scene and checks which widget answers. A
 * pointer is first matched to the topmost object that accepts raycasts, and the press, click or
 * drag then goes to a widget that can handle it. Each button in the scene adds its own amount to
 * one counter, so the total tells which were clicked: 1 for the list item, 5 for OK and 100 for
 * the hidden button in the ghost group.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace pr::ui::test {
namespace {

// Screen points at 1920x1080 (see the fixture's header).
const Vec2 kOk{1360, 540};
const Vec2 kPanel{1000, 900};
const Vec2 kOutside{50, 540};
const Vec2 kItem{560, 745};

class EventSystemTest : public ::testing::Test {
protected:
    // Declared first because the references below are bound to objects inside it.
    UiWorld world{"Menu"};
    EventSystem& events = EventSystem::of(world.rt);
    Button& ok = *world.find("Canvas/Panel/OK").getComponent<Button>();
    ScrollRect& list = *world.find("Canvas/Panel/List").getComponent<ScrollRect>();
    RectTransform& content = *world.find("Canvas/Panel/List/Content").getComponent<RectTransform>();
};

TEST_F(EventSystemTest, PointerOverUiFollowsFingersAndTheMouse) {
    for (const auto& [at, over] : {std::pair{kOk, true}, std::pair{kPanel, true}, std::pair{kOutside, false}}) {
        world.press(at, 1);
        EXPECT_EQ(EventSystem::isPointerOverUI(1), over) << at.x << "," << at.y;
        // Finger 2 is not down, so it is over nothing even while finger 1 is.
        EXPECT_FALSE(EventSystem::isPointerOverUI(2));
        world.release(1);
    }
    world.input.mouseMove(kPanel);
    world.step();
    EXPECT_TRUE(EventSystem::isPointerOverUI());
    // No step follows, so the answer has to come from the scene as it is now and not from the last
    // frame.
    world.find("Canvas/Panel").setActive(false);
    EXPECT_FALSE(EventSystem::isPointerOverUI());
}

TEST_F(EventSystemTest, ATapClicksTheButtonUnderALabelAndSelectsIt) {
    // The ray hits the label drawn on top, yet the press and the click reach the button that is
    // its parent.
    EXPECT_EQ(events.raycast(kOk), &world.find("Canvas/Panel/OK/Label"));
    world.press(kOk);
    EXPECT_TRUE(ok.isPressed());
    EXPECT_EQ(ok.currentTint(), ok.pressedColor);
    world.release();
    EXPECT_FALSE(ok.isPressed());
    EXPECT_EQ(world.counter().total, 5);
    EXPECT_EQ(EventSystem::currentSelected(), &ok.object());
    world.tap(kOutside);
    EXPECT_EQ(EventSystem::currentSelected(), nullptr);
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOnThePressedWidget) {
    world.press(kOk);
    world.moveTo(kOk + Vec2(60, 20));  // a button does not drag, so wandering on it still clicks
    world.release();
    EXPECT_EQ(world.counter().total, 5);

    world.press(kOk);
    world.moveTo(kPanel);
    // Released over the panel, so the total stays at 5.
    world.release();
    EXPECT_EQ(world.counter().total, 5);

    ok.interactable = false;
    world.tap(kOk);
    EXPECT_EQ(world.counter().total, 5);
    EXPECT_EQ(ok.currentTint(), ok.disabledColor);
}

TEST_F(EventSystemTest, DraggingAnItemScrollsTheStripInsteadOfClickingIt) {
    EXPECT_NEAR(list.normalizedPosition().y, 1.0f, 1e-4f);  // top shown
    world.tap(kItem);
    EXPECT_EQ(world.counter().total, 1);

    world.press(kItem);
    // Five pixels are too few to start a drag, so the press could still become a click.
    world.moveTo(kItem + Vec2(0, 5));  // under the drag threshold
    EXPECT_FALSE(list.dragging());
    for (int i = 1; i <= 5; ++i) world.moveTo(kItem + Vec2(0, 5 + 40 * i));  // moves before the drag began do not scroll
    EXPECT_TRUE(list.dragging());
    world.release();
    EXPECT_FALSE(list.dragging());
    EXPECT_EQ(world.counter().total, 1);
    // The pointer ends 205 above the press, but the first 5 came before the drag, which leaves 5 *
    // 40 = 200.
    EXPECT_NEAR(content.anchoredPosition.y, 200.0f, 1e-3f);
    // The content can scroll 600 in all and 1 means the top, so the position is (600 - 200) / 600.
    EXPECT_NEAR(list.normalizedPosition().y, 400.0f / 600.0f, 1e-4f);

    // The item is now above the viewport: clipped, so a tap there hits the panel.
    EXPECT_EQ(events.raycast({560, 900}), &world.find("Canvas/Panel"));

    world.drag(kItem, kItem + Vec2(-300, 2000));  // past the end: stops at the bottom, never sideways
    EXPECT_NEAR(list.normalizedPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(content.anchoredPosition.y, 600.0f, 1e-3f);
    EXPECT_NEAR(content.anchoredPosition.x, 0.0f, 1e-3f);

    list.setNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content.anchoredPosition.y, 300.0f, 1e-3f);
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
    auto& ghost = *world.find("Canvas/Panel/Ghost").getComponent<CanvasGroup>();
    world.tap(kOk);
    EXPECT_EQ(world.counter().total, 5);  // the button under the ghost, not the ghost's
    ghost.blocksRaycasts = true;
    world.tap(kOk);
    // The ghost now takes the tap, and its hidden button adds 100 to the 5.
    EXPECT_EQ(world.counter().total, 105);
    ghost.interactable = false;
    world.tap(kOk);
    // The group still blocks raycasts, but once it is not interactable the tap counts for OK
    // again: 105 + 5.
    EXPECT_EQ(world.counter().total, 110);
}

TEST(EventSystemScriptTest, AScriptTapsAWidgetByPathAtAnyScreenSize) {
    UiWorld world{"Menu", {1280, 720}};
    // A path after @ is turned into a screen point, and the tap goes to whatever is on top there,
    // which need not be the widget named.
    world.play("tap @Canvas/Panel/OK\nwait 0.1\ntap @Canvas/Panel/Ghost/Hidden\n");
    world.step(10);
    EXPECT_EQ(world.counter().total, 10);  // both taps land on OK, under the ghost
    // An unknown path yields no point.
    EXPECT_FALSE(EventSystem::scriptTargetResolver()("Canvas/Nope"));
}

} // namespace
} // namespace pr::ui::test
