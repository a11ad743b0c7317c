#include "HandlingTrack.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/DriveInput.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/VehicleSettings.h"

#include <gtest/gtest.h>

namespace pr::test {
namespace {

// The on-screen controls under a canvas on a 1920x1080 screen, beside the police car.
struct Controls : HandlingTrack {
    PrefStore store;
    SceneObject* controls = nullptr;
    CarController* car = nullptr;

    Controls() {
        Prefs::use(&store);
        DriveInput::clearAll();
        VehicleSettings::steeringWheel = false;
        SceneObject* canvas = rt.createObject("Canvas");
        canvas->addComponent<ui::Canvas>();
        controls = rt.instantiate("drive_controls", canvas);
        car = &place("car_police");
        car->driver = CarDriver::Player;
    }
    ~Controls() {
        DriveInput::clearAll();
        Prefs::use(nullptr);
    }
    SceneObject& at(const std::string& path) { return *controls->find(path); }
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
    const Case cases[] = {
        {"accelerate", Key::W, "Pedals/Accelerate", {.throttle = 1}},
        {"brake", Key::Down, "Pedals/Brake", {.brake = 1}},
        {"left", Key::A, "Arrows/Left", {.steer = -1}},
        {"right", Key::Right, "Arrows/Right", {.steer = 1}},
        {"handbrake", Key::Space, "Pedals/Handbrake", {.handbrake = true}},
    };
    for (const Case& c : cases) {
        Controls t;
        t.input.keyDown(c.key);
        t.step(20);  // the key axes ramp up over a third of a second
        const DriveCommand byKey = DriveInput::reading();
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
    t.press(t.at("Pedals/Accelerate").getComponent<ui::RectTransform>()->screenRect().centre());
    t.step(100);
    EXPECT_GT(t.car->speedKmh(), 30);
}

TEST(Controls, TheSteeringWheelTurnsWithTheFingerAndSpringsBack) {
    Controls t;
    t.store.setInt("controll", 2);
    t.car->RefreshSettings();
    ASSERT_TRUE(t.at("Wheel").activeSelf());
    ASSERT_FALSE(t.at("Arrows").activeSelf());
    ASSERT_TRUE(VehicleSettings::steeringWheel);
    auto& wheel = *t.at("Wheel/SteeringWheel").getComponent<SteeringWheelControl>();
    const Vec2 centre = t.at("Wheel/SteeringWheel").getComponent<ui::RectTransform>()->screenRect().centre();

    // A finger on the top of the wheel slides round to its right side: a quarter turn clockwise.
    t.press(centre + Vec2(0, 150));
    for (int i = 1; i <= 10; ++i) {
        const float a = glm::radians(90.0f - 9.0f * i);
        t.moveTo(centre + 150.0f * Vec2(std::cos(a), std::sin(a)));
    }
    EXPECT_NEAR(wheel.angle(), 90, 2);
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

TEST(Controls, TiltSteersOnlyBeyondItsDeadZone) {
    TiltSteering tilt;
    tilt.deadZone = 0.1f;
    tilt.fullTilt = 0.5f;
    const std::pair<float, float> cases[] = {{0, 0}, {0.05f, 0}, {-0.1f, 0}, {0.3f, 0.5f}, {-0.3f, -0.5f}, {0.5f, 1}, {0.9f, 1}, {-2, -1}};
    for (const auto& [sideways, steer] : cases) EXPECT_NEAR(tilt.steerFor(sideways), steer, 1e-5f) << sideways;

    Controls t;
    t.input.keyDown(Key::L);  // without a sensor the tilt keys do not steer
    t.step(30);
    t.input.keyUp(Key::L);
    EXPECT_FLOAT_EQ(DriveInput::reading().steer, 0);
    t.input.setTilt({0.3f, 0, -0.95f});
    t.step();
    EXPECT_GT(DriveInput::reading().steer, 0.4f);
}

TEST(Controls, AGamepadStickAndTriggersDriveWhateverTheScreenScheme) {
    Controls t;
    t.store.setInt("controll", 2);
    t.car->RefreshSettings();
    t.input.gamepadAxis(GamepadAxis::LeftX, 0.1f);  // a resting stick's drift
    t.input.gamepadAxis(GamepadAxis::RightTrigger, 0.8f);
    t.step();
    EXPECT_FLOAT_EQ(DriveInput::reading().steer, 0);
    EXPECT_FLOAT_EQ(DriveInput::reading().throttle, 0.8f);
    t.input.gamepadAxis(GamepadAxis::LeftX, -1);
    t.input.gamepadButtonDown(GamepadButton::A);
    t.step();
    EXPECT_FLOAT_EQ(DriveInput::reading().steer, -1);
    EXPECT_TRUE(DriveInput::reading().handbrake);
}

TEST(Controls, SettingsRefreshFollowsTheStoredSchemeAndSound) {
    Controls t;
    for (const auto& [scheme, arrows, wheel] : {std::tuple{1, true, false}, {2, false, true}, {0, false, true}}) {
        t.store.setInt("controll", scheme);
        t.car->RefreshSettings();
        // Any other stored scheme leaves the controls as they are.
        EXPECT_EQ(t.at("Arrows").activeSelf(), arrows) << scheme;
        EXPECT_EQ(t.at("Wheel").activeSelf(), wheel) << scheme;
    }

    AudioSource* engine = t.car->object().find("Sounds/Engine")->getComponent<AudioSource>();
    t.step();
    ASSERT_TRUE(engine->isPlaying());
    t.store.setInt("VSound", 1);
    t.car->RefreshSettings();
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    t.store.setInt("VSound", 0);
    t.car->RefreshSettings();
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

} // namespace
} // namespace pr::test
