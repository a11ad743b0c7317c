// The options as stored: defaults for missing or stray values, steps that
// stop at the ends, ints and floats under the right types, and the values
// handed to the runtime.
#include "shell/GameOptions.h"

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

struct Options : ::testing::Test {
    pr::PrefStore store;
    Options() { pr::Prefs::use(&store); }
    ~Options() override {
        pr::Prefs::use(nullptr);
        GameOptions::apply();  // back to the defaults for the next test
    }
};

TEST_F(Options, MissingOrStrayValuesReadAsTheDefault) {
    for (const GameOptions::Option& o : GameOptions::all()) EXPECT_FLOAT_EQ(GameOptions::get(o.key), o.fallback) << o.key;
    store.setFloat(GameOptions::AimSensitivity, 7);   // beyond the list: its nearest step
    store.setString(GameOptions::TextSize, "150");    // the wrong type
    store.setInt(GameOptions::ControlScheme, 3);       // not a scheme
    EXPECT_FLOAT_EQ(GameOptions::aimSensitivity(), 2);
    EXPECT_FLOAT_EQ(GameOptions::textScale(), 1);
    EXPECT_FLOAT_EQ(GameOptions::get(GameOptions::ControlScheme), 1);
    EXPECT_EQ(GameOptions::shownValue(GameOptions::ControlScheme), "方向键");
    store.setInt(GameOptions::TiltDeadZone, 7);  // a value the vehicle package takes: shown at its nearest step
    EXPECT_EQ(GameOptions::shownValue(GameOptions::TiltDeadZone), "8°");
}

TEST_F(Options, StepsStopAtTheEndsAndStoreTheirType) {
    EXPECT_FLOAT_EQ(GameOptions::step(GameOptions::AimSensitivity, 10), 2);
    EXPECT_FLOAT_EQ(GameOptions::step(GameOptions::AimSensitivity, -1), 1.75f);
    EXPECT_FLOAT_EQ(store.getFloat(GameOptions::AimSensitivity), 1.75f);
    EXPECT_EQ(GameOptions::shownValue(GameOptions::AimSensitivity), "1.75x");
    EXPECT_FLOAT_EQ(GameOptions::step(GameOptions::ControlScheme, 1), 2);
    EXPECT_EQ(store.getInt(GameOptions::ControlScheme), 2);  // the driving game's own int key
    EXPECT_FLOAT_EQ(GameOptions::step(GameOptions::SlowMotion, -5), 0);
    EXPECT_EQ(GameOptions::shownValue(GameOptions::MusicVolume), "100%");
}

TEST_F(Options, AStepHandsTheTextSizeToTheRuntime) {
    GameOptions::step(GameOptions::TextSize, 2);
    EXPECT_FLOAT_EQ(pr::ui::Text::textScale, 1.5f);
    EXPECT_EQ(GameOptions::shownValue(GameOptions::TextSize), "150%");
}

} // namespace
