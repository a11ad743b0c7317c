// The player's tilt-steering options reach the scene's tilt steering from
// the next frame: off disables it, sensitivity and dead zone reshape it.
#include "driving/TiltSteeringOptions.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/OnScreenControls.h"
#include "shell/GameOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(TiltSteeringOptions, OffSensitivityAndDeadZoneReachTheTiltSteering) {
    pr::PrefStore store;
    pr::Prefs::use(&store);
    pr::Runtime rt{PRECINCT_CONTENT_DIR};
    rt.scenes().createScene("Drive");
    auto* tilt = rt.createObject("Tilt")->addComponent<pr::TiltSteering>();
    rt.createObject("Hud")->addComponent<TiltSteeringOptions>();
    const float designedDeadZone = tilt->deadZone, designedFullTilt = tilt->fullTilt;
    rt.frame(0.02f);
    EXPECT_TRUE(tilt->enabled());
    EXPECT_FLOAT_EQ(tilt->deadZone, designedDeadZone);  // the defaults are the designed steering
    EXPECT_NEAR(tilt->fullTilt, designedFullTilt, 1e-5f);

    store.setFloat(GameOptions::TiltSteerSensitivity, 2);
    store.setFloat(GameOptions::TiltSteerDeadZone, 0.12f);
    rt.frame(0.02f);
    EXPECT_FLOAT_EQ(tilt->deadZone, 0.12f);
    EXPECT_NEAR(tilt->fullTilt, 0.12f + TiltSteeringOptions::kLockRange / 2, 1e-5f);

    store.setInt(GameOptions::TiltSteer, 0);
    rt.frame(0.02f);
    EXPECT_FALSE(tilt->enabled());
    pr::Prefs::use(nullptr);
}

} // namespace
