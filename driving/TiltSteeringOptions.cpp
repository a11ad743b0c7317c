/*
 * Copies the stored tilt options onto the scene's tilt steering every frame, looking the object up
 * anew so that a replaced one is picked up too.
 */
#include "driving/TiltSteeringOptions.h"

#include "platform/core/Runtime.h"
#include "platform/vehicle/OnScreenControls.h"
#include "shell/GameOptions.h"

PR_COMPONENT(TiltSteeringOptions) {}

void TiltSteeringOptions::update() {
    auto* tilt = pr::findObjectOfType<pr::TiltSteering>(true);
    if (!tilt) return;
    tilt->setEnabled(GameOptions::get(GameOptions::TiltSteer) != 0);
    tilt->deadZone = GameOptions::get(GameOptions::TiltSteerDeadZone);
    // Higher sensitivity shortens the tilt needed for full lock: a dead zone of 0.05 at
    // sensitivity 2 gives 0.05 + 0.37 / 2 = 0.235.
    tilt->fullTilt = tilt->deadZone + kLockRange / GameOptions::get(GameOptions::TiltSteerSensitivity);
}
