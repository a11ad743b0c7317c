#pragma once
// The one driving reading of a frame. Every control scheme writes into it
// (on-screen arrows, the on-screen wheel, tilt) and the keyboard and a
// gamepad are read into it as well, so a car never asks which device moved:
//
//   DriveInput::set(this, {.steer = -1});   // a scheme, each frame it acts
//   DriveInput::clear(this);                // when it stops (disabled)
//   DriveCommand c = DriveInput::reading(); // the car, once per step
//
// Merging: steering adds up (clamped to -1..1), throttle and brake take the
// strongest writer, the handbrake and look-back are held when any writer
// holds them, and the
// steering counts as digital when any writer's is.
#include <glm/vec2.hpp>

namespace pr {

struct DriveCommand {
    float steer = 0;     // -1 full left .. +1 full right
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1; held at a standstill it reverses
    bool handbrake = false;
    // Steering from keys, buttons or a d-pad: only ever -1, 0 or 1, so the
    // car eases it in and out instead of snapping to full lock.
    bool digitalSteer = false;
    bool lookBack = false;  // the chase camera shows what is behind
};

DriveCommand merge(const DriveCommand& a, const DriveCommand& b);

class DriveInput {
public:
    // `writer` identifies the scheme (usually the component itself).
    static void set(const void* writer, const DriveCommand& command);
    static void clear(const void* writer);
    static void clearAll();
    // Every writer, the keyboard (arrows / WASD, Space) and the gamepad.
    static DriveCommand reading();
    // The keyboard and gamepad alone.
    static DriveCommand devices();
};

} // namespace pr
