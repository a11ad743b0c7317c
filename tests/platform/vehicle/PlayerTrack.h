#pragma once
// The flat road with a car the player drives: the player's settings in a
// store of the test's own, and no drive input left over from another test.
#include "HandlingTrack.h"

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/DriveInput.h"

#include <string>

namespace pr::test {

struct PlayerTrack : HandlingTrack {
    PrefStore store;

    PlayerTrack() {
        Prefs::use(&store);
        DriveInput::clearAll();
    }
    ~PlayerTrack() {
        DriveInput::clearAll();
        Prefs::use(nullptr);
    }

    CarController& placePlayer(const std::string& templateName) {
        CarController& car = place(templateName);
        car.driver = CarDriver::Player;
        return car;
    }
};

} // namespace pr::test
