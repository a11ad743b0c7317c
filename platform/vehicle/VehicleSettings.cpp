/*
 * Turns the stored integers into typed driving options. Each getter reads the preferences anew
 * through one clamping helper, so nothing here needs refreshing after a change.
 */
#include "platform/vehicle/VehicleSettings.h"

#include "platform/prefs/Prefs.h"

#include <algorithm>

namespace pr::DriveOptions {

namespace {
int read(std::string_view key, int fallback, int lo, int hi) { return std::clamp(Prefs::getInt(key, fallback), lo, hi); }
} // namespace

bool autoAccelerate() { return read(AutoAccelerate, 0, 0, 1) == 1; }
bool tiltSteering() { return read(TiltSteering, 0, 0, 1) == 1; }
float tiltDeadZone() { return static_cast<float>(read(TiltDeadZone, 5, 0, 15)); }
// A stored 500 is clamped to 200 and returned as 2.0; a missing key gives 1.0.
float tiltSensitivity() { return static_cast<float>(read(TiltSensitivity, 100, 50, 200)) / 100.0f; }
float tiltCentre() { return static_cast<float>(read(TiltCentre, 0, -90, 90)); }
int chaseDistance() { return read(ChaseDistance, 1, 0, 2); }
bool cameraShake() { return read(CameraShake, 1, 0, 1) == 1; }

} // namespace pr::DriveOptions
