#pragma once
// Control settings shared by every car and on-screen control.
#include <string_view>

namespace pr {

struct VehicleSettings {
    // The on-screen steering wheel steers only while this is set; the
    // mission menus clear it while the controls are hidden.
    static inline bool steeringWheel = false;
};

// The driving aids the player chooses, stored as integers beside "controll".
// A missing key reads as its default, which keeps the game as it always
// played; a stored value out of range is clamped. (The minimap's north-up
// choice is Minimap::NorthUpKey.)
namespace DriveOptions {

inline constexpr std::string_view AutoAccelerate = "DriveAutoAccelerate";  // 0 off, 1 on
inline constexpr std::string_view TiltSteering = "DriveTiltSteering";      // 0 off, 1 tilt steers
inline constexpr std::string_view TiltDeadZone = "DriveTiltDeadZone";      // degrees, 0..15
inline constexpr std::string_view TiltSensitivity = "DriveTiltSensitivity"; // percent, 50..200
inline constexpr std::string_view TiltCentre = "DriveTiltCentre";          // degrees counted as level
inline constexpr std::string_view ChaseDistance = "DriveChaseDistance";    // 0 near, 1 middle, 2 far
inline constexpr std::string_view CameraShake = "DriveCameraShake";        // 0 off, 1 on
inline constexpr std::string_view ControlChosen = "DriveControlChosen";    // 1 once the first card was answered

bool autoAccelerate();
bool tiltSteering();
float tiltDeadZone();     // degrees
float tiltSensitivity();  // 1 is the standard
float tiltCentre();       // degrees
int chaseDistance();
bool cameraShake();

} // namespace DriveOptions

} // namespace pr
