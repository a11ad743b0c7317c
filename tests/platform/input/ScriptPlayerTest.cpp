/*
 * Plays short text scripts into an InputState and checks in which frame each command takes effect.
 * play() parses the text and ties the player to the fixture's state and error stream; frame() then
 * advances the player and begins the input frame, after which a test reads the touches and keys.
 * The first frame runs at t = 0, so with the usual step of 0.1 s the nth frame is at (n - 1) *
 * 0.1. Screenshots and quitting do not touch the input state; they are collected as requests for
 * the caller to take.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input/ScriptPlayer.h"

namespace pr {
namespace {

class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayer play(std::string_view text) { return ScriptPlayer(InputScript::parse(text), state, errors); }

    // One frame as the program runs it: the script feeds, then the frame begins.
    void frame(ScriptPlayer& player, float dt = 0.1f) {
        // With these two calls swapped, each command would show one frame late and the frame
        // numbers below would be off by one.
        player.advance(dt);
        state.beginFrame(dt);
    }

    // Null when the finger has no touch this frame, which some tests check for on purpose.
    const Touch* finger(int id) const {
        for (int i = 0; i < state.touchCount(); ++i)
            if (state.getTouch(i).fingerId == id) return &state.getTouch(i);
        return nullptr;
    }

    InputState state;
    std::ostringstream errors;
};

TEST_F(ScriptPlayerTest, DragMovesEveryFrameAndEndsAtItsEndPointAtItsEndTime) {
    ScriptPlayer player = play("at 0.1 drag 0 0 1000 500 0.5");
    frame(player);  // t = 0
    EXPECT_EQ(state.touchCount(), 0);
    frame(player);
    ASSERT_NE(finger(0), nullptr);
    EXPECT_EQ(finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(finger(0)->position, glm::vec2(0, 0));
    // The drag starts at t = 0.1 and takes 0.5 s, so each frame covers a fifth of the way: x =
    // 200, 400, 600, 800.
    for (float progress : {0.2f, 0.4f, 0.6f, 0.8f}) {
        frame(player);
        EXPECT_EQ(finger(0)->phase, TouchPhase::Moved);
        EXPECT_NEAR(finger(0)->position.x, 1000 * progress, 1e-2f);
        EXPECT_NEAR(finger(0)->position.y, 500 * progress, 1e-2f);
    }
    EXPECT_FALSE(player.finished());
    frame(player);  // t = 0.6, the drag's end
    EXPECT_EQ(finger(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(finger(0)->position, glm::vec2(1000, 500));
    EXPECT_TRUE(player.finished());
}

// The first four numbers take finger 0 from (100, 100) to (200, 100), the next four take finger 1
// from (900, 100) to (800, 100). At 0.2 s the drag spans three frames: t = 0, 0.1 and 0.2.
TEST_F(ScriptPlayerTest, TwoFingerDragEndsBothFingersTogether) {
    ScriptPlayer player = play("drag2 100 100 200 100 900 100 800 100 0.2");
    frame(player);
    EXPECT_EQ(state.touchCount(), 2);
    frame(player);
    frame(player);
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(finger(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(finger(0)->position, glm::vec2(200, 100));
    EXPECT_EQ(finger(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(finger(1)->position, glm::vec2(800, 100));
}

TEST_F(ScriptPlayerTest, RelativeWaitsCountUnscaledSeconds) {
    ScriptPlayer player = play("wait 0.3\nkey space\nwait 0.2\ntap 960 540\ntap 960 540\n");
    int keyFrame = 0, firstTap = 0, secondTap = 0;
    for (int n = 1; n <= 10; ++n) {
        frame(player);
        if (state.getKeyDown(Key::Space)) keyFrame = n;
        // The first Began goes to firstTap and a later one to secondTap. Zero stands for not seen
        // yet, which is why n counts from 1.
        if (finger(0) && finger(0)->phase == TouchPhase::Began) (firstTap ? secondTap : firstTap) = n;
    }
    // The waits add up: 0.3 s is the 4th frame and 0.5 s the 6th. Both taps use finger 0; the
    // first ends in frame 7, so the second can begin in frame 8.
    EXPECT_EQ(keyFrame, 4);  // frames run at t = 0, 0.1, 0.2 ...
    EXPECT_EQ(firstTap, 6);
    EXPECT_EQ(secondTap, 8);  // the second tap waits for the first to end
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlayerTest, NamedTargetsResolveAndUnresolvedOnesAreReportedAndSkipped) {
    ScriptPlayer player = play("tap @Canvas/Panel/OK\nwait 0.1\ntap @Canvas/Gone\nup finger 3\nkey a\n");
    // Set after the script was parsed, so names are looked up while playing. An empty result makes
    // the player report the target and move on.
    player.setTargetResolver([](std::string_view path) -> std::optional<glm::vec2> {
        if (path == "Canvas/Panel/OK") return glm::vec2(50, 60);
        return std::nullopt;
    });
    frame(player);
    ASSERT_NE(finger(0), nullptr);
    EXPECT_EQ(finger(0)->position, glm::vec2(50, 60));
    frame(player);
    EXPECT_EQ(finger(0)->phase, TouchPhase::Ended);
    // Both failing commands and the key press run in the same frame, so a skipped command costs no
    // time.
    EXPECT_TRUE(state.getKeyDown(Key::A));  // the script went on
    EXPECT_EQ(errors.str(),
              "script:3: target @Canvas/Gone not found, command skipped\n"
              "script:4: finger 3 is not down, command skipped\n");
}

TEST_F(ScriptPlayerTest, ReferencePositionsScaleToTheScreenAndPixelsDoNot) {
    state.setScreenSize(960, 540);
    ScriptPlayer player = play("tap 960 540\ntap px 960 540 finger 1\n");
    frame(player);
    ASSERT_EQ(state.touchCount(), 2);
    // Plain positions are scaled to the screen: 960, 540 lands on half of each, so they refer to a
    // 1920 by 1080 screen. With px the numbers are taken as they are. The two taps start together
    // because they use different fingers.
    EXPECT_EQ(finger(0)->position, glm::vec2(480, 270));
    EXPECT_EQ(finger(1)->position, glm::vec2(960, 540));
}

// The tap runs on finger 0 and is over by the third frame, while finger 1 stays down. The wait
// counts from t = 0, not from the end of the tap, so the release comes in the 4th frame. It names
// no position and happens where the finger was.
TEST_F(ScriptPlayerTest, HeldFingerStaysDownAcrossOtherCommands) {
    ScriptPlayer player = play("down 100 100 finger 1\ntap 500 500\nwait 0.3\nup finger 1\n");
    frame(player);
    frame(player);
    frame(player);
    EXPECT_EQ(finger(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(finger(0), nullptr);
    frame(player);
    EXPECT_EQ(finger(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(finger(1)->position, glm::vec2(100, 100));
}

TEST_F(ScriptPlayerTest, ScreenshotAndQuitAreHandedToTheProgram) {
    ScriptPlayer player = play("tilt 0 -1 0\nscreenshot shots/a.png\nwait 0.1\nquit\n");
    frame(player);
    EXPECT_EQ(state.acceleration(), glm::vec3(0, -1, 0));
    std::vector<ScriptRequest> requests = player.takeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, ScriptRequest::Kind::Screenshot);
    EXPECT_EQ(requests[0].path, "shots/a.png");
    // Taking the requests empties the list, so each one is acted on once.
    EXPECT_TRUE(player.takeRequests().empty());
    frame(player);
    requests = player.takeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, ScriptRequest::Kind::Quit);
    EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace pr
