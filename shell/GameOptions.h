#pragma once
// The player's options beyond the sound switches: aiming, slow motion, text
// size, a colour-blind-safe look, volumes and driving controls. Each option
// is a row of the options panel that steps through a short list of values.
// Options live under keys of their own ("opt..."); a missing key reads as the
// default, which plays the game exactly as it plays without options. The
// driving rows are the driving game's own keys ("controll", "Drive...").
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameOptions {

// How a value reads on its row when it has no name of its own.
enum class Shown { Names, Factor, Percent, Degrees };

struct Option {
    std::string_view key;
    std::string_view label;
    std::vector<float> values;  // in the order a row steps through them
    float fallback;             // read when the key is missing or off the list
    Shown shown = Shown::Names;
    std::vector<std::string_view> names = {};  // one per value, for Shown::Names
    bool integer = false;                      // stored as an int
};

inline constexpr std::string_view AimSensitivity = "optAimSensitivity";
inline constexpr std::string_view InvertAim = "optInvertAim";
inline constexpr std::string_view TiltAim = "optTiltAim";
inline constexpr std::string_view FireOnLift = "optFireOnLift";
inline constexpr std::string_view SlowMotion = "optSlowMotion";
inline constexpr std::string_view TextSize = "optTextSize";
inline constexpr std::string_view ColourSafe = "optColourSafe";
inline constexpr std::string_view MusicVolume = "optMusicVolume";
inline constexpr std::string_view EffectsVolume = "optEffectsVolume";
// The driving game's keys: its control scheme, and the driving aids the
// vehicle package reads (on a change it re-reads them at its settings refresh).
inline constexpr std::string_view ControlScheme = "controll";
inline constexpr std::string_view TiltSteering = "DriveTiltSteering";
inline constexpr std::string_view TiltSensitivity = "DriveTiltSensitivity";
inline constexpr std::string_view TiltDeadZone = "DriveTiltDeadZone";
inline constexpr std::string_view AutoAccelerate = "DriveAutoAccelerate";
inline constexpr std::string_view ChaseDistance = "DriveChaseDistance";
inline constexpr std::string_view CameraShake = "DriveCameraShake";
inline constexpr std::string_view MapNorthUp = "DriveMapNorthUp";

// The length of the slow-motion scenes (bullet ride, bust).
enum class SlowMotionLength { Full = 0, Short = 1, Off = 2 };

std::span<const Option> all();
// nullptr for a key that is not an option.
const Option* find(std::string_view key);

// The stored value: a missing one reads as the default, a named choice off
// the list as the default, a number off the list as the nearest step.
float get(std::string_view key);
// Stores the value of the list `steps` places on (clamped at the ends) and
// returns it.
float step(std::string_view key, int steps);
// The value as its row shows it.
std::string shownValue(std::string_view key);

float aimSensitivity();
bool invertAim();
bool tiltAim();
bool fireOnLift();
SlowMotionLength slowMotion();
// The time scale of a slow-motion scene designed at `designed`: as designed,
// three times as fast when shorter (at most 1), or 1 when off.
float slowMotionScale(float designed);
float textScale();
bool colourSafe();

// Hands the text size and volumes to the runtime; called at start-up and
// whenever an option changes.
void apply();

} // namespace GameOptions
