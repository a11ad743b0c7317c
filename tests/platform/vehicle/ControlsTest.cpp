/*
 * Checks the whole way from a finger, key, gamepad or tilted phone to the driving command and on
 * to the car. The fixture puts the on-screen controls and a player's car in one world; tests store
 * a setting, call RefreshSettings on the car so it takes effect, send input, step, and then read
 * DriveInput or the car itself. Later tests cover the choice card, the adjustable layout and its
 * editor, pausing, and the sound setting.
 */
#include "PlayerTrack.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vehicle/ControlLayout.h"
#include "platform/vehicle/DriveInput.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/VehicleSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace pr::test {
namespace {

// The on-screen controls under a canvas on a 1920x1080 screen, beside the police car.
struct Controls : PlayerTrack {
    SceneObject* controls = nullptr;
    CarController* car = nullptr;

    // The flag is static and outlives a test, so it is reset here. The controls are created before
    // the car, so they are already there when the car is placed.
    Controls() {
        VehicleSettings::steeringWheel = false;
        SceneObject* canvas = rt.createObject("Canvas");
        canvas->addComponent<ui::Canvas>();
        controls = rt.instantiate("drive_controls", canvas);
        car = &placePlayer("car_police");
    }
    // The path has to exist, since the result is dereferenced unchecked.
    SceneObject& at(const std::string& path) { return *controls->find(path); }
    // The pointer helpers use finger 0 and step once, so a reading taken right after them includes
    // the event.
    void press(Vec2 p) {
        input.pointerDown(0, p);
        step();
    }
    void moveTo(Vec2 p) {
        input.pointerMove(0, p);
        step();
    }
    void release(Vec2 p) {
        input.pointerUp(0, p);
        step();
    }
};

TEST(Controls, KeysAndOnScreenButtonsWriteTheSameReading) {
    struct Case {
        const char* what;
        Key key;
        const char* button;  // the on-screen button doing the same
        DriveCommand expected;
    };
    // Members not named in a row keep their defaults, and all four are compared below, so an input
    // that leaks into another control fails too.
    const Case cases[] = {
        {"accelerate", Key::W, "Pedals/Accelerate", {.throttle = 1}},
        {"brake", Key::Down, "Pedals/Brake", {.brake = 1}},
        {"left", Key::A, "Arrows/Left", {.steer = -1}},
        {"right", Key::Right, "Arrows/Right", {.steer = 1}},
        {"handbrake", Key::Space, "Pedals/Handbrake", {.handbrake = true}},
    };
    for (const Case& c : cases) {
        // A new world for each row, so nothing held or stored carries over.
        Controls t;
        t.input.keyDown(c.key);
        t.step(20);  // the key axes ramp up over a third of a second
        const DriveCommand byKey = DriveInput::reading();
        // The key has to let go before the button is pressed, or the second reading could pass on
        // the key's account.
        t.input.keyUp(c.key);
        t.step(20);
        EXPECT_FLOAT_EQ(DriveInput::reading().throttle, 0) << c.what;

        ui::RectTransform* rect = t.at(c.button).getComponent<ui::RectTransform>();
        t.press(rect->screenRect().centre());
        const DriveCommand byButton = DriveInput::reading();
        for (const DriveCommand& got : {byKey, byButton}) {
            EXPECT_NEAR(got.steer, c.expected.steer, 0.01f) << c.what;
            EXPECT_NEAR(got.throttle, c.expected.throttle, 0.01f) << c.what;
            EXPECT_NEAR(got.brake, c.expected.brake, 0.01f) << c.what;
            EXPECT_EQ(got.handbrake, c.expected.handbrake) << c.what;
        }
        t.release(rect->screenRect().centre());
        EXPECT_FLOAT_EQ(DriveInput::reading().steer, 0) << c.what << ": a released button lets go";
    }
}

TEST(Controls, TheAcceleratorButtonDrivesThePlayersCar) {
    Controls t;
    // Goes past the reading to the car: the press is never released, so the pedal stays down for
    // all 100 steps.
    t.press(t.at("Pedals/Accelerate").getComponent<ui::RectTransform>()->screenRect().centre());
    t.step(100);
    EXPECT_GT(t.car->speedKmh(), 30);
}

TEST(Controls, TheSteeringWheelTurnsWithTheFingerAndSpringsBack) {
    Controls t;
    t.store.setInt("controll", 2);
    // Stored values do nothing until they are read again; this call switches the controls over
    // from arrows to wheel.
    t.car->RefreshSettings();
    ASSERT_TRUE(t.at("Wheel").activeSelf());
    ASSERT_FALSE(t.at("Arrows").activeSelf());
    ASSERT_TRUE(VehicleSettings::steeringWheel);
    auto& wheel = *t.at("Wheel/SteeringWheel").getComponent<SteeringWheelControl>();
    const Vec2 centre = t.at("Wheel/SteeringWheel").getComponent<ui::RectTransform>()->screenRect().centre();

    // A finger on the top of the wheel slides round to its right side: a quarter turn clockwise.
    t.press(centre + Vec2(0, 150));
    // The angle falls from 90 degrees in steps of 9: the first stop is at 81, the last at 0, right
    // of the centre. Small steps make the finger follow the rim instead of cutting across the
    // wheel.
    for (int i = 1; i <= 10; ++i) {
        const float a = glm::radians(90.0f - 9.0f * i);
        t.moveTo(centre + 150.0f * Vec2(std::cos(a), std::sin(a)));
    }
    EXPECT_NEAR(wheel.angle(), 90, 2);
    // A quarter turn gives half steering, so the wheel's angle and the command are checked against
    // each other.
    EXPECT_NEAR(DriveInput::reading().steer, 0.5f, 0.02f);

    t.release(centre + Vec2(150, 0));
    t.step(20);
    EXPECT_FLOAT_EQ(wheel.angle(), 0);
    EXPECT_FLOAT_EQ(DriveInput::reading().steer, 0);

    // With the steering-wheel flag cleared (menus up) the wheel turns but does not steer.
    VehicleSettings::steeringWheel = false;
    t.press(centre + Vec2(0, 150));
    t.moveTo(centre + Vec2(150, 0));
    EXPECT_GT(wheel.angle(), 45);
    EXPECT_FLOAT_EQ(DriveInput::reading().steer, 0);
}

// A phone leaning `degrees` toward its right edge, screen up.
Vec3 leaning(float degrees) {
    // A unit vector for the pull of gravity: 0 degrees gives (0, 0, -1), and 30 gives about (0.5,
    // 0, -0.87).
    const float a = glm::radians(degrees);
    return {std::sin(a), 0, -std::cos(a)};
}

// Steering is the tilt from the centre, less the dead zone, divided by the full tilt, times the
// sensitivity, and held within -1 and 1. At 20 degrees that is (20 - 10) / 20 = 0.5. With the
// centre at 15, a level phone is 15 degrees to the left, which leaves -5 / 20 = -0.25.
TEST(Controls, TiltSteersOnlyBeyondItsDeadZoneFromItsCentre) {
    TiltSteering tilt;
    tilt.deadZone = 10;
    tilt.fullTilt = 20;
    struct Case {
        float sensitivity, centre, sideways, steer;
    };
    const Case cases[] = {
        {1, 0, 0, 0},     {1, 0, 9.9f, 0},  {1, 0, -10, 0},  {1, 0, 20, 0.5f}, {1, 0, -20, -0.5f},
        {1, 0, 30, 1},    {1, 0, 85, 1},    {2, 0, 20, 1},   {0.5f, 0, 30, 0.5f},
        {1, 15, 15, 0},   {1, 15, 24, 0},   {1, 15, 35, 0.5f}, {1, 15, 0, -0.25f},
    };
    for (const Case& c : cases) {
        tilt.sensitivity = c.sensitivity;
        tilt.centre = c.centre;
        EXPECT_NEAR(tilt.steerFor(c.sideways), c.steer, 1e-4f) << c.sideways << " deg, centre " << c.centre;
    }
    // The reverse of leaning(): the angle has to come back out of the gravity vector.
    EXPECT_NEAR(TiltSteering::sidewaysDegrees(leaning(12)), 12, 1e-3f);
}

TEST(Controls, ChosenTiltSteersSmoothlyOutsideTheStoredDeadZoneAndRecalibrates) {
    Controls t;
    auto& tilt = *t.at("Tilt").getComponent<TiltSteering>();
    // The phone leans well past the dead zone before tilt is chosen, so a zero here comes from the
    // setting and not from too small an angle.
    t.input.setTilt(leaning(30));
    t.step(30);
    EXPECT_FLOAT_EQ(DriveInput::reading().steer, 0) << "tilt steers only when chosen";

    t.store.setInt("DriveTiltSteering", 1);
    t.store.setInt("DriveTiltDeadZone", 15);
    t.car->RefreshSettings();
    t.input.setTilt(leaning(14));
    t.step(30);
    EXPECT_FLOAT_EQ(DriveInput::reading().steer, 0) << "a tilt inside the dead zone does nothing";

    t.input.setTilt(leaning(40));
    t.step();
    // Taken after a single step, to compare with the settled value: it must have started moving
    // but not yet arrived.
    const float first = DriveInput::reading().steer;
    t.step(30);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, DriveInput::reading().steer) << "the reading eases in";
    EXPECT_NEAR(DriveInput::reading().steer, 1, 0.01f);

    // Takes the phone's present lean of 40 degrees as the new centre and stores it in whole
    // degrees.
    tilt.Recalibrate();
    t.step(30);
    EXPECT_NEAR(DriveInput::reading().steer, 0, 0.01f) << "the held tilt is level now";
    EXPECT_EQ(t.store.getInt("DriveTiltCentre"), 40);
    // Level is now 40 degrees to the left of the centre, far enough for nearly full left steering.
    t.input.setTilt(leaning(0));
    t.step(30);
    EXPECT_LT(DriveInput::reading().steer, -0.9f);
}

// Seconds until the front wheels' angle first reaches `target` (degrees).
float secondsUntilSteer(Controls& t, float target) {
    WheelCollider& wheel = *t.car->wheelFL;
    for (int i = 1; i <= 100; ++i) {
        t.step();
        if (std::abs(wheel.steerAngle - target) < 0.05f) return i * HandlingTrack::kStep;
    }
    return INFINITY;
}

TEST(Controls, DigitalSteeringRampsToFullLockAndReturnsFaster) {
    struct Case {
        const char* what;
        std::function<void(Controls&, bool)> hold;
    };
    // Each entry only sends the event; the stepping is left to secondsUntilSteer so that no frame
    // goes uncounted.
    const Case cases[] = {
        {"key", [](Controls& t, bool down) { down ? t.input.keyDown(Key::Right) : t.input.keyUp(Key::Right); }},
        {"d-pad", [](Controls& t, bool down) {
             down ? t.input.gamepadButtonDown(GamepadButton::DpadRight) : t.input.gamepadButtonUp(GamepadButton::DpadRight);
         }},
        {"arrow button", [](Controls& t, bool down) {
             const Vec2 at = t.at("Arrows/Right").getComponent<ui::RectTransform>()->screenRect().centre();
             down ? t.input.pointerDown(0, at) : t.input.pointerUp(0, at);
         }},
    };
    for (const Case& c : cases) {
        Controls t;
        // Scheme 1 shows the arrows, which the third row needs in order to have something to
        // press.
        t.store.setInt("controll", 1);
        t.car->RefreshSettings();
        const float lock = t.car->maxSteerAngle;  // standing still
        c.hold(t, true);
        const float out = secondsUntilSteer(t, lock);
        c.hold(t, false);
        const float back = secondsUntilSteer(t, 0);
        EXPECT_GE(out, 0.3f) << c.what;
        EXPECT_LE(out, 0.5f) << c.what;
        // The way back may take at most two thirds of the way out: 0.45 s out allows 0.3 s back.
        EXPECT_LE(back * 1.5f, out) << c.what;
    }
}

TEST(Controls, ALaneChangeByKeysAtTopSpeedStaysWithinALane) {
    Controls t;
    // topSpeed is in km/h and the body wants m/s. The car starts at full speed, where a steering
    // tap carries it farthest.
    const float top = t.car->topSpeed / 3.6f;
    t.car->getComponent<Rigidbody>()->setVelocity(t.car->transform().forward() * top);
    // A tap right, then a tap left as long once the car points across: a player's lane change.
    ScriptPlayer script(InputScript::parse("keydown up\nkeydown right\nat 0.2 keyup right\n"
                                           "at 0.7 keydown left\nat 0.9 keyup left\n"),
                        t.input);
    const float startX = t.car->transform().position().x;
    float widest = 0;
    for (int i = 0; i < 150; ++i) {
        // The script moves on before the step, so its key changes count in that same step.
        script.advance(HandlingTrack::kStep);
        t.step();
        // Tracks the farthest point reached, which an overshoot followed by a return would hide
        // from the final position.
        widest = std::max(widest, std::abs(t.car->transform().position().x - startX));
    }
    const float sideways = t.car->transform().position().x - startX;
    EXPECT_GT(sideways, 1.0f) << "it did change lane";
    EXPECT_LT(widest, 3.5f) << "one lane (3.5 m), not across the road";
    // remainder() folds the heading around zero, so 359 degrees counts as -1 and not as far off.
    EXPECT_NEAR(std::remainder(t.car->transform().eulerAngles().y, 360.0f), 0, 2) << "and runs straight again";
    EXPECT_GT(t.car->speedKmh(), t.car->topSpeed * 0.95f);
}

TEST(Controls, TheFirstTimeACardOffersArrowsWheelOrTiltAndTheChoiceStays) {
    struct Case {
        const char* what;
        int way, scheme, tilt;
        bool arrows, wheel;
    };
    // Tilt is not a scheme of its own: it is stored as scheme 1 with the tilt flag set, and then
    // neither arrows nor wheel are shown.
    const Case cases[] = {
        {"arrows", 1, 1, 0, true, false},
        {"wheel", 2, 2, 0, false, true},
        {"tilt", 3, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        Controls t;
        // The card is looked for after a step, and its buttons are then pressed by position, as a
        // player would.
        t.step();
        ASSERT_TRUE(t.at("ControlChoice").activeSelf()) << "no choice stored yet: the card asks";
        const Vec2 at = t.at(std::string("ControlChoice/") + (c.way == 1 ? "Arrows" : c.way == 2 ? "Wheel" : "Tilt"))
                            .getComponent<ui::RectTransform>()->screenRect().centre();
        t.press(at);
        t.release(at);
        EXPECT_FALSE(t.at("ControlChoice").activeSelf()) << c.what;
        EXPECT_EQ(t.store.getInt("controll"), c.scheme) << c.what;
        EXPECT_EQ(t.store.getInt("DriveTiltSteering"), c.tilt) << c.what;
        EXPECT_EQ(t.at("Arrows").activeSelf(), c.arrows) << c.what;
        EXPECT_EQ(t.at("Wheel").activeSelf(), c.wheel) << c.what;
        EXPECT_TRUE(t.at("Pedals").activeInHierarchy()) << c.what;

        // The next drive starts without the card.
        SceneObject* again = t.rt.instantiate("drive_controls", t.controls->parent());
        t.step();
        EXPECT_FALSE(again->find("ControlChoice")->activeSelf()) << c.what;
    }
}

TEST(Controls, TheLayoutMovesAndSizesEachControlMirrorsForTheLeftHandAndIsKept) {
    Controls t;
    // Takes the root as an argument because two copies of the controls are measured, the first and
    // a later one.
    const auto rectOf = [&](SceneObject& root, const char* path) {
        return root.find(path)->getComponent<ui::RectTransform>()->screenRect();
    };
    const Rect accelerate = rectOf(*t.controls, "Pedals/Accelerate");
    auto& layout = *t.controls->getComponent<ControlLayout>();
    // The screen has the canvas's reference size, so the offsets given here are also screen
    // pixels.
    layout.moveControl("Pedals/Accelerate", {-100, 50});
    layout.resizeControl("Pedals/Accelerate", 400);  // kept to 150 %
    t.step();
    Rect moved = rectOf(*t.controls, "Pedals/Accelerate");
    EXPECT_NEAR(moved.centre().x, accelerate.centre().x - 100, 1);
    EXPECT_NEAR(moved.centre().y, accelerate.centre().y + 50, 1);
    EXPECT_NEAR(moved.width, accelerate.width * 1.5f, 1);
    layout.resizeControl("Pedals/Accelerate", 10);
    t.step();
    EXPECT_NEAR(rectOf(*t.controls, "Pedals/Accelerate").width, accelerate.width * 0.5f, 1) << "and no smaller than half";

    // Mirrored and faded, the layout a new drive starts with.
    t.store.setInt(ControlLayout::MirrorKey, 1);
    t.store.setInt(ControlLayout::OpacityKey, 60);
    // The saved move must reach this new copy through the store, together with the mirror and
    // opacity set just above.
    SceneObject* next = t.rt.instantiate("drive_controls", t.controls->parent());
    t.step();
    const Rect mirrored = rectOf(*next, "Pedals/Accelerate");
    // Mirroring keeps the distance to the edge: a centre 300 pixels from the right ends up 300
    // pixels from the left.
    EXPECT_NEAR(mirrored.centre().x, 1920 - (accelerate.centre().x - 100), 1) << "the same place from the left edge";
    EXPECT_NEAR(mirrored.centre().y, accelerate.centre().y + 50, 1);
    const Rect left = rectOf(*next, "Arrows/Left"), right = rectOf(*next, "Arrows/Right");
    EXPECT_GT(left.centre().x, 1920 / 2.0f) << "the arrows go to the right hand";
    // The group changes sides but its order does not; reflecting each arrow singly would put left
    // on the right.
    EXPECT_LT(left.centre().x, right.centre().x) << "left still on the left";
    EXPECT_NEAR(next->getComponent<ui::CanvasGroup>()->alpha, 0.6f, 1e-4f);

    // Resetting undoes the move but keeps the mirroring, so the button lands at the reflection of
    // its original place.
    next->getComponent<ControlLayout>()->resetControls();
    t.step();
    EXPECT_NEAR(rectOf(*next, "Pedals/Accelerate").centre().x, 1920 - accelerate.centre().x, 1);
}

TEST(Controls, InTheLayoutEditorDraggingMovesAControlAndItsButtonsSizeItWithoutDriving) {
    Controls t;
    auto& editor = *t.controls->getComponent<LayoutEditor>();
    auto rect = [&](const char* path) { return t.at(path).getComponent<ui::RectTransform>()->screenRect(); };
    const Rect before = rect("Pedals/Accelerate");
    editor.Open();
    ASSERT_TRUE(t.at("LayoutEditor").activeSelf());
    t.press(before.centre());
    // Ten moves of 20 pixels left and 10 up add up to the (-200, 100) that the release confirms.
    for (int i = 1; i <= 10; ++i) t.moveTo(before.centre() + Vec2(-20.0f * i, 10.0f * i));
    // Read while the finger is still down on the pedal, when it would otherwise report full
    // throttle.
    EXPECT_FLOAT_EQ(DriveInput::reading().throttle, 0) << "the editor does not drive";
    t.release(before.centre() + Vec2(-200, 100));
    const Rect moved = rect("Pedals/Accelerate");
    EXPECT_NEAR(moved.centre().x, before.centre().x - 200, 25);
    EXPECT_NEAR(moved.centre().y, before.centre().y + 100, 25);

    // Two presses take the size from 100 to 120 percent. No control is named, so the editor must
    // remember the last one dragged.
    editor.Bigger();
    editor.Bigger();
    t.step();
    EXPECT_NEAR(rect("Pedals/Accelerate").width, before.width * 1.2f, 1) << "the control dragged last";
    editor.LessOpaque();
    editor.Mirror();
    t.step();
    EXPECT_NEAR(t.controls->getComponent<ui::CanvasGroup>()->alpha, 0.9f, 1e-4f);
    EXPECT_LT(rect("Pedals/Accelerate").centre().x, 1920 / 2.0f) << "mirrored to the left";

    editor.Close();
    EXPECT_FALSE(t.at("LayoutEditor").activeSelf());
    // Pressed at the rectangle as it is now, after the drag, the resizing and the mirroring; the
    // old place would miss.
    t.press(rect("Pedals/Accelerate").centre());
    EXPECT_FLOAT_EQ(DriveInput::reading().throttle, 1) << "closed, the pedal drives where it now is";
}

TEST(Controls, TheDefaultLayoutLeavesFourFifthsOfTheScreenToTheRoad) {
    Controls t;
    for (int scheme : {1, 2}) {
        t.store.setInt("controll", scheme);
        t.car->RefreshSettings();
        t.step();
        // Full rectangles are added up, so overlaps count twice and round shapes as squares: the
        // sum errs on the large side.
        const auto area = [](const Component& c) {
            const Rect r = c.getComponent<ui::RectTransform>()->screenRect();
            return r.width * r.height;
        };
        float covered = 0;
        for (const DriveButton* b : t.controls->getComponentsInChildren<DriveButton>()) covered += area(*b);
        // The wheel is not a DriveButton, so the loop above leaves it out.
        if (scheme == 2) covered += area(*t.at("Wheel/SteeringWheel").getComponent<SteeringWheelControl>());
        // A fifth of 1920x1080 is 414720 pixels.
        EXPECT_LT(covered / (1920.0f * 1080.0f), 0.2f) << "scheme " << scheme;
    }
}

TEST(Controls, TheCarAnswersAtOnceAfterAPause) {
    Controls t;
    t.input.keyDown(Key::Up);
    // Time scale is global, so it has to be back at 1 before the test ends or later tests would
    // stand still too.
    Time::setTimeScale(0);  // the pause panel, or the bust's slow motion at its slowest
    t.step(50);
    EXPECT_LT(t.car->speedKmh(), 0.5f);
    Time::setTimeScale(1);
    // The key is held throughout and not pressed anew, so input must survive the frozen frames.
    t.step(5);
    EXPECT_GT(t.car->speedKmh(), 1) << "the held accelerator drives on from the first steps";
    t.input.keyUp(Key::Up);
}

TEST(Controls, AutoAccelerateIsOffUnlessChosenAndTheBrakeStillStopsAndReverses) {
    Controls t;
    t.step(100);
    EXPECT_LT(t.car->speedKmh(), 0.5f) << "no motion without throttle";

    t.store.setInt("DriveAutoAccelerate", 1);
    t.car->RefreshSettings();
    t.step(150);
    EXPECT_GT(t.car->forwardSpeed() * 3.6f, 30);
    t.input.keyDown(Key::Down);
    // Long enough to brake from speed to a standstill and then back up, with auto-accelerate still
    // switched on.
    t.step(250);
    EXPECT_LT(t.car->forwardSpeed(), -1) << "held at a standstill the brake reverses";
    t.input.keyUp(Key::Down);
}

TEST(Controls, AGamepadStickAndTriggersDriveWhateverTheScreenScheme) {
    Controls t;
    // The wheel scheme is active, so any steering read below must come from the gamepad.
    t.store.setInt("controll", 2);
    t.car->RefreshSettings();
    t.input.gamepadAxis(GamepadAxis::LeftX, 0.1f);  // a resting stick's drift
    t.input.gamepadAxis(GamepadAxis::RightTrigger, 0.8f);
    t.step();
    EXPECT_FLOAT_EQ(DriveInput::reading().steer, 0);
    // A trigger passes its value straight through after one step, without the ramp that keys have.
    EXPECT_FLOAT_EQ(DriveInput::reading().throttle, 0.8f);
    t.input.gamepadAxis(GamepadAxis::LeftX, -1);
    t.input.gamepadButtonDown(GamepadButton::A);
    t.step();
    EXPECT_FLOAT_EQ(DriveInput::reading().steer, -1);
    EXPECT_TRUE(DriveInput::reading().handbrake);
}

TEST(Controls, SettingsRefreshFollowsTheStoredSchemeAndSound) {
    Controls t;
    // The rows run in order on the same controls. Scheme 0 follows scheme 2 and so expects the
    // wheel to remain; after another row it would expect something else.
    for (const auto& [scheme, tilt, arrows, wheel] :
         {std::tuple{1, 0, true, false}, {2, 0, false, true}, {0, 0, false, true}, {1, 1, false, false}, {2, 1, false, false}}) {
        t.store.setInt("controll", scheme);
        t.store.setInt("DriveTiltSteering", tilt);
        t.car->RefreshSettings();
        // Any other stored scheme leaves the controls as they are; tilt leaves only the pedals.
        EXPECT_EQ(t.at("Arrows").activeSelf(), arrows) << scheme << " tilt " << tilt;
        EXPECT_EQ(t.at("Wheel").activeSelf(), wheel) << scheme << " tilt " << tilt;
        EXPECT_TRUE(t.at("Pedals/Brake").activeInHierarchy()) << scheme << " tilt " << tilt;
    }
    // Tilt is switched off again so that the sound checks do not run with the last row's setting.
    t.store.setInt("DriveTiltSteering", 0);

    AudioSource* engine = t.car->object().find("Sounds/Engine")->getComponent<AudioSource>();
    t.step();
    // Asserted so that the silence checked next is known to come from the setting and not from an
    // engine that never started.
    ASSERT_TRUE(engine->isPlaying());
    // The value is inverted: 1 means muted and 0 means sound on.
    t.store.setInt("VSound", 1);
    t.car->RefreshSettings();
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    t.store.setInt("VSound", 0);
    t.car->RefreshSettings();
    // The engine has to play again right after the refresh, with no step between.
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

} // namespace
} // namespace pr::test
