/*
 * Feeds an InputState by hand and checks what it reports frame by frame. Presses, moves and
 * releases are queued between frames and show up in the getters when beginFrame(dt) runs, so each
 * check follows a beginFrame. The first groups of tests call the state's own methods with pixel
 * positions, key codes and button numbers. The SdlInput fixture builds SDL events instead and
 * passes them to feed(), which also has to flip y, scale coordinates, number the fingers and drop
 * duplicates. One test goes through the static Input facade, which reads whichever state was
 * installed with Input::use.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/InputState.h"

namespace pr {
namespace {

// Looks a touch up by finger id, since its index can change as other touches end. The pointer
// leads into the state's own list, so fetch it again after each beginFrame. It is null when that
// finger has no touch this frame.
const Touch* findTouch(const InputState& state, int fingerId) {
    for (int i = 0; i < state.touchCount(); ++i)
        if (state.getTouch(i).fingerId == fingerId) return &state.getTouch(i);
    return nullptr;
}

TouchPhase phaseOf(const InputState& state, int fingerId) {
    const Touch* touch = findTouch(state, fingerId);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot be
    // used in a function that returns one. The Canceled fallback lets the test go on after the
    // failure without reading through a null pointer.
    EXPECT_NE(touch, nullptr) << "finger " << fingerId << " is not down";
    return touch ? touch->phase : TouchPhase::Canceled;
}

// An ended touch stays in the list for one frame, so that callers can see Ended, and is gone in
// the frame after.
TEST(InputStateTouches, TapGoesBeganStationaryEndedThenDisappears) {
    InputState state;
    state.pointerDown(0, {100, 200});
    state.beginFrame(0.02f);
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(state.getTouch(0).position, glm::vec2(100, 200));
    state.beginFrame(0.02f);
    EXPECT_EQ(phaseOf(state, 0), TouchPhase::Stationary);
    state.pointerUp(0, {100, 200});
    state.beginFrame(0.02f);
    EXPECT_EQ(phaseOf(state, 0), TouchPhase::Ended);
    state.beginFrame(0.02f);
    EXPECT_EQ(state.touchCount(), 0);
}

// Both events are queued before the first frame, yet each phase needs a frame of its own. The
// release is therefore held back to the second frame; were the two folded together, a fast tap
// would be lost. Mouse button 0 follows finger 0 through the same two frames.
TEST(InputStateTouches, PressAndReleaseInOneFrameShowsBeganThenEnded) {
    InputState state;
    state.pointerDown(0, {10, 10});
    state.pointerUp(0, {10, 10});
    state.beginFrame(0.02f);
    EXPECT_EQ(phaseOf(state, 0), TouchPhase::Began);
    EXPECT_TRUE(state.getMouseButtonDown(0));
    state.beginFrame(0.02f);
    EXPECT_EQ(phaseOf(state, 0), TouchPhase::Ended);
    EXPECT_TRUE(state.getMouseButtonUp(0));
    state.beginFrame(0.02f);
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_FALSE(state.getMouseButtonUp(0));
}

TEST(InputStateTouches, DragFoldsMovesIntoOneFramePerPhase) {
    InputState state;
    state.pointerDown(0, {0, 0});
    state.pointerMove(0, {5, 0});  // arrives with the press: waits for the next frame
    state.beginFrame(0.1f);
    EXPECT_EQ(state.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(state.getTouch(0).position, glm::vec2(0, 0));

    state.pointerMove(0, {10, 0});
    state.beginFrame(0.1f);
    EXPECT_EQ(state.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.getTouch(0).position, glm::vec2(10, 0));
    // Measured from the last reported position: 10 - 0 = 10. The held-back move to x = 5 and the
    // move to x = 10 end up in the same frame.
    EXPECT_EQ(state.getTouch(0).deltaPosition, glm::vec2(10, 0));

    state.beginFrame(0.1f);
    EXPECT_EQ(state.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(state.getTouch(0).deltaPosition, glm::vec2(0, 0));

    state.pointerMove(0, {20, 5});
    // Two moves in one frame become one Moved phase. The position is the last one, and the delta
    // spans both: (30, 10) - (10, 0) = (20, 10).
    state.pointerMove(0, {30, 10});
    state.beginFrame(0.1f);
    EXPECT_EQ(state.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.getTouch(0).deltaPosition, glm::vec2(20, 10));
    EXPECT_NEAR(state.getTouch(0).deltaTime, 0.2f, 1e-5f);  // it last moved two frames ago

    // A release carries a position too. It lies 10 pixels past the last move, and that step is
    // reported with the Ended phase, not in a Moved frame before it.
    state.pointerUp(0, {40, 10});
    state.beginFrame(0.1f);
    EXPECT_EQ(state.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.getTouch(0).position, glm::vec2(40, 10));
    EXPECT_EQ(state.getTouch(0).deltaPosition, glm::vec2(10, 0));
}

// The tap count grows when a press follows soon after and close to the one before. The second tap
// comes 0.1 s later and 10 pixels away, so it counts 2; the third is 490 pixels away and starts
// again at 1.
TEST(InputStateTouches, QuickSecondTapNearbyCountsTwo) {
    InputState state;
    auto tapAt = [&](glm::vec2 at) {
        state.pointerDown(0, at);
        state.pointerUp(0, at);
        // Began shows in this frame, and the count is read here. The second beginFrame takes the
        // Ended phase, so that the next call starts with a finger that has been released.
        state.beginFrame(0.05f);
        const int count = state.getTouch(0).tapCount;
        state.beginFrame(0.05f);
        return count;
    };
    EXPECT_EQ(tapAt({100, 100}), 1);
    EXPECT_EQ(tapAt({110, 100}), 2);
    EXPECT_EQ(tapAt({600, 100}), 1);
}

// With multi-touch off the press of finger 1 is dropped, and its later move and release must find
// nothing to act on. The count stays 1 because finger 0 is still held.
TEST(InputStateTouches, SecondFingerIgnoredWithoutMultiTouch) {
    InputState state;
    state.setMultiTouchEnabled(false);
    state.pointerDown(0, {0, 0});
    state.pointerDown(1, {50, 50});
    state.beginFrame(0.02f);
    EXPECT_EQ(state.touchCount(), 1);
    state.pointerMove(1, {60, 60});
    state.pointerUp(1, {60, 60});
    state.beginFrame(0.02f);
    EXPECT_EQ(state.touchCount(), 1);
}

TEST(InputStateButtons, KeyAndMouseFlagsLastOneFrame) {
    InputState state;
    state.keyDown(Key::Space);
    state.mouseButtonDown(1);
    state.beginFrame(0.02f);
    EXPECT_TRUE(state.getKeyDown(Key::Space));
    // Keys can also be asked for by name, and case does not matter: "space" and "Space" both find
    // Key::Space.
    EXPECT_TRUE(state.getKeyDown("space"));
    EXPECT_TRUE(state.getKey("Space"));
    EXPECT_TRUE(state.getMouseButtonDown(1));
    EXPECT_TRUE(state.anyKeyDown());

    // With no new events the down flags clear, while getKey and getMouseButton stay true until the
    // release.
    state.beginFrame(0.02f);
    EXPECT_FALSE(state.getKeyDown(Key::Space));
    EXPECT_TRUE(state.getKey(Key::Space));
    EXPECT_FALSE(state.getMouseButtonDown(1));
    EXPECT_TRUE(state.getMouseButton(1));
    EXPECT_FALSE(state.anyKeyDown());

    state.keyUp(Key::Space);
    state.mouseButtonUp(1);
    state.beginFrame(0.02f);
    EXPECT_TRUE(state.getKeyUp("space"));
    EXPECT_FALSE(state.getKey(Key::Space));
    EXPECT_TRUE(state.getMouseButtonUp(1));

    state.beginFrame(0.02f);
    EXPECT_FALSE(state.getKeyUp(Key::Space));
    EXPECT_FALSE(state.getMouseButtonUp(1));
    // An unknown key name reads as not pressed and is no error.
    EXPECT_FALSE(state.getKey("no such key"));
}

// Three events for one key are waiting at once. Each frame takes one change, so they play out as
// down, up, down over three frames and no press is lost.
TEST(InputStateButtons, KeyPressedAndReleasedTogetherIsDownThenUp) {
    InputState state;
    state.keyDown(Key::R);
    state.keyUp(Key::R);
    state.keyDown(Key::R);
    state.beginFrame(0.02f);
    EXPECT_TRUE(state.getKeyDown(Key::R));
    EXPECT_FALSE(state.getKeyUp(Key::R));
    state.beginFrame(0.02f);
    EXPECT_TRUE(state.getKeyUp(Key::R));
    state.beginFrame(0.02f);
    EXPECT_TRUE(state.getKeyDown(Key::R));
}

TEST(InputStateButtons, BackKeyIsEscape) {
    InputState state;
    state.keyDown(Key::Escape);
    state.beginFrame(0.02f);
    EXPECT_TRUE(state.backKeyDown());
    state.beginFrame(0.02f);
    EXPECT_FALSE(state.backKeyDown());
}

// The raw axis jumps straight to -1, 0 or 1, while the smoothed one moves 3 units a second towards
// it: 0.3 in a frame of 0.1 s. Letters and arrows feed the same axes, here D for Horizontal and Up
// for Vertical.
TEST(InputStateAxes, KeyAxesRawAndSmoothed) {
    InputState state;
    state.keyDown(Key::D);
    state.keyDown(Key::Up);
    state.beginFrame(0.1f);
    EXPECT_EQ(state.getAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(state.getAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_NEAR(state.getAxis("Vertical"), 0.3f, 1e-5f);
    // Five more steps would make 0.3 + 1.5 = 1.8, so the value is clamped, which is why the check
    // can ask for exactly 1.
    for (int i = 0; i < 5; ++i) state.beginFrame(0.1f);
    EXPECT_EQ(state.getAxis("Horizontal"), 1.0f);

    state.keyUp(Key::D);
    state.beginFrame(0.1f);
    EXPECT_EQ(state.getAxisRaw("Horizontal"), 0.0f);
    // After the release it falls back at the same rate: 1 - 0.3 = 0.7.
    EXPECT_NEAR(state.getAxis("Horizontal"), 0.7f, 1e-5f);

    state.keyDown(Key::Left);  // reversing snaps through zero
    state.beginFrame(0.1f);
    EXPECT_EQ(state.getAxisRaw("Horizontal"), -1.0f);
    // The value was 0.7. It drops to 0 first and then takes one step, giving -0.3; without the
    // snap it would read 0.4.
    EXPECT_NEAR(state.getAxis("Horizontal"), -0.3f, 1e-5f);

    state.keyDown(Key::D);  // both directions cancel
    state.beginFrame(0.1f);
    EXPECT_EQ(state.getAxisRaw("Horizontal"), 0.0f);
    // An unknown axis name reads as 0.
    EXPECT_EQ(state.getAxis("No Such Axis"), 0.0f);
}

TEST(InputStateAxes, MouseAxesFollowThisFramesMovement) {
    InputState state;
    // This first position and its frame give the next frame a known starting point to measure
    // from.
    state.mouseMove({100, 100});
    state.beginFrame(0.02f);
    state.mouseMove({130, 100});
    state.mouseMove({150, 80});
    state.beginFrame(0.02f);
    // Movement is summed over the frame and multiplied by 0.1: x goes from 100 to 150, which gives
    // 5, and y from 100 to 80, which gives -2. With no movement in the next frame the axis is back
    // at 0 at once, without smoothing.
    EXPECT_NEAR(state.getAxis("Mouse X"), 5.0f, 1e-5f);
    EXPECT_NEAR(state.getAxisRaw("Mouse Y"), -2.0f, 1e-5f);
    state.beginFrame(0.02f);
    EXPECT_EQ(state.getAxis("Mouse X"), 0.0f);
}

TEST(InputStateTilt, KeysTiltAndLevelOutToRest) {
    InputState state;
    state.beginFrame(0.02f);
    EXPECT_EQ(state.acceleration(), glm::vec3(0, 0, -1));

    state.keyDown(Key::L);
    // Five frames of 0.05 s are 0.25 s, and x reaches 0.5, so the tilt moves 2 units a second. z
    // makes up the rest of a unit vector: -sqrt(1 - 0.25).
    for (int i = 0; i < 5; ++i) state.beginFrame(0.05f);
    EXPECT_NEAR(state.acceleration().x, 0.5f, 1e-5f);
    EXPECT_NEAR(state.acceleration().z, -std::sqrt(0.75f), 1e-5f);

    state.keyUp(Key::L);
    state.keyDown(Key::I);
    // A full second is more than either axis needs: x levels out from 0.5 to 0 while y climbs to 1
    // and stops there.
    for (int i = 0; i < 20; ++i) state.beginFrame(0.05f);
    EXPECT_NEAR(state.acceleration().x, 0.0f, 1e-5f);
    EXPECT_NEAR(state.acceleration().y, 1.0f, 1e-5f);

    state.keyUp(Key::I);
    // Half a second at 2 units a second brings y from 1 back to 0. The check is exact, so the tilt
    // has to settle on the rest value and not hover near it.
    for (int i = 0; i < 10; ++i) state.beginFrame(0.05f);
    EXPECT_EQ(state.acceleration(), glm::vec3(0, 0, -1));
}

// Once a sensor reading has been set, a held tilt key no longer changes the acceleration, even
// over ten frames.
TEST(InputStateTilt, SensorReadingReplacesKeys) {
    InputState state;
    state.setTilt({0.2f, -0.5f, -0.8f});
    state.keyDown(Key::J);
    for (int i = 0; i < 10; ++i) state.beginFrame(0.05f);
    EXPECT_EQ(state.acceleration(), glm::vec3(0.2f, -0.5f, -0.8f));
}

TEST(InputFacade, ReadsTheInstalledState) {
    InputState state;
    Input::use(&state);
    state.keyDown(Key::F5);
    state.beginFrame(0.02f);
    EXPECT_TRUE(Input::getKeyDown(Key::F5));
    EXPECT_TRUE(Input::getKeyDown("f5"));
    // The facade holds a pointer to a local state, so it must be taken out before the test
    // returns. Input::state() still gives a usable state afterwards, a different one in which F5
    // is not down.
    Input::use(nullptr);
    EXPECT_NE(&Input::state(), &state);
    EXPECT_FALSE(Input::getKeyDown(Key::F5));
}

// --- SDL events (filled by hand; no window needed) ---

class SdlInput : public ::testing::Test {
protected:
    // The screen size is needed before any event: SDL counts y from the top and the state from the
    // bottom, and finger positions are fractions that have to be multiplied by it.
    SdlInput() { state.setScreenSize(800, 600); }

    // The which argument names the mouse the event comes from. SDL_TOUCH_MOUSEID there marks a
    // mouse event that SDL made up from a finger.
    void mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        state.feed(event);
    }
    void mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        state.feed(event);
    }
    // Here x and y run from 0 to 1 across the window, with y downwards, as SDL reports fingers.
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        state.feed(event);
    }
    void key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        event.key.repeat = repeat ? 1 : 0;
        state.feed(event);
    }

    InputState state;
};

TEST_F(SdlInput, MouseIsFingerZeroInBottomLeftPixels) {
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
    state.beginFrame(0.02f);
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.getTouch(0).fingerId, 0);
    EXPECT_EQ(state.getTouch(0).phase, TouchPhase::Began);
    // y is flipped against the height of 600: 600 - 50 = 550.
    EXPECT_EQ(state.getTouch(0).position, glm::vec2(100, 550));
    EXPECT_EQ(state.mousePosition(), glm::vec2(100, 550));
    EXPECT_TRUE(state.getMouseButtonDown(0));

    mouseMotion(120, 60);
    state.beginFrame(0.02f);
    EXPECT_EQ(state.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.getTouch(0).position, glm::vec2(120, 540));
    EXPECT_NEAR(state.getAxis("Mouse X"), 2.0f, 1e-5f);

    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 60);
    state.beginFrame(0.02f);
    EXPECT_EQ(state.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(state.getMouseButtonUp(0));

    mouseMotion(300, 300);  // hovering moves the mouse, not a touch
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 300);
    state.beginFrame(0.02f);
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_EQ(state.mousePosition(), glm::vec2(300, 300));
    // The right button is number 1 here, unlike in SDL's own numbering. It starts no touch; the
    // left button is the one that acts as finger 0.
    EXPECT_TRUE(state.getMouseButtonDown(1));
    EXPECT_EQ(state.deviceType(), DeviceType::Desktop);
}

// SDL's finger ids are arbitrary numbers, so each finger gets the lowest free small id: 77 becomes
// 0 and 91 becomes 1. The position of the first is (0.25 * 800, 600 - 0.25 * 600) = (200, 450).
TEST_F(SdlInput, FingersBecomeSmallIdsAndTheMouseStandsAside) {
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0, SDL_TOUCH_MOUSEID);  // SDL's copy of a finger
    state.beginFrame(0.02f);
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.getTouch(0).fingerId, 0);
    EXPECT_EQ(state.getTouch(0).position, glm::vec2(200, 450));
    EXPECT_EQ(state.getTouch(1).fingerId, 1);
    EXPECT_EQ(state.deviceType(), DeviceType::Handheld);
    EXPECT_TRUE(state.touchSupported());

    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);  // a real mouse, while a finger is down
    finger(SDL_FINGERMOTION, 91, 0.5f, 0.0f);
    finger(SDL_FINGERUP, 77, 0.25f, 0.25f);
    state.beginFrame(0.02f);
    // Still two touches: the real mouse starts none while fingers are down, and the finger just
    // lifted is listed once more as Ended.
    EXPECT_EQ(state.touchCount(), 2);
    EXPECT_EQ(phaseOf(state, 0), TouchPhase::Ended);
    EXPECT_EQ(phaseOf(state, 1), TouchPhase::Moved);
    EXPECT_EQ(findTouch(state, 1)->position, glm::vec2(400, 600));
    EXPECT_EQ(state.deviceType(), DeviceType::Desktop);  // a mouse has shown up

    finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f);  // takes the lowest free id again
    state.beginFrame(0.02f);
    EXPECT_EQ(phaseOf(state, 0), TouchPhase::Began);
}

// Both shift keys lead to one Key::Shift, which stays held until the second of them is released. W
// is sent as a repeat without a first press, so it must not count as pressed.
TEST_F(SdlInput, KeysIgnoreRepeatsAndMergeBothShifts) {
    key(SDL_KEYDOWN, SDLK_LSHIFT);
    key(SDL_KEYDOWN, SDLK_RSHIFT);
    state.beginFrame(0.02f);
    EXPECT_TRUE(state.getKeyDown(Key::Shift));
    key(SDL_KEYUP, SDLK_LSHIFT);
    key(SDL_KEYDOWN, SDLK_w, true);
    state.beginFrame(0.02f);
    EXPECT_TRUE(state.getKey(Key::Shift));
    EXPECT_FALSE(state.getKey(Key::W));
    key(SDL_KEYUP, SDLK_RSHIFT);
    key(SDL_KEYDOWN, SDLK_AC_BACK);
    state.beginFrame(0.02f);
    EXPECT_TRUE(state.getKeyUp(Key::Shift));
    EXPECT_TRUE(state.backKeyDown());
}

// Releases may never arrive once the window has lost focus. The state therefore ends everything
// itself: touches become Canceled rather than Ended, and held keys report a release.
TEST_F(SdlInput, LosingFocusCancelsTouchesAndReleasesKeys) {
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    key(SDL_KEYDOWN, SDLK_a);
    state.beginFrame(0.02f);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    state.feed(event);
    state.beginFrame(0.02f);
    EXPECT_EQ(phaseOf(state, 0), TouchPhase::Canceled);
    EXPECT_TRUE(state.getKeyUp(Key::A));
    EXPECT_EQ(state.getAxisRaw("Horizontal"), 0.0f);
    finger(SDL_FINGERUP, 5, 0.5f, 0.5f);  // its release comes too late to matter
    state.beginFrame(0.02f);
    EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInput, HighDensityWindowCoordinatesScaleToPixels) {
    state.setScreenSize(1600, 1200);
    state.setWindowSize(800, 600);
    mouseMotion(100, 50);
    state.beginFrame(0.02f);
    // Mouse events come in window units, here half as fine as the pixels. Scaling by 2 comes
    // before the flip: x = 200, y = 1200 - 100 = 1100.
    EXPECT_EQ(state.mousePosition(), glm::vec2(200, 1100));
}

}  // namespace
}  // namespace pr
