#pragma once
// Control settings shared by every car and on-screen control.
namespace pr {

struct VehicleSettings {
    // The on-screen steering wheel steers only while this is set; the
    // mission menus clear it while the controls are hidden.
    static inline bool steeringWheel = false;
};

} // namespace pr
