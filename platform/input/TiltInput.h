#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "platform/input/KeyAxis.h"

namespace pr {

// The device tilt as an acceleration in g, in the device's frame: x toward its
// right edge, y toward its top edge, z out of the screen. A phone lying flat,
// screen up, reads (0, 0, -1).
//
// Once a sensor reading has arrived it is the source for good. Without one,
// keys tilt a simulated phone and it levels out again when they are let go:
//   L / J  right edge down / up   (x toward +1 / -1)
//   I / K  top edge down / up     (y toward +1 / -1)
class TiltInput {
public:
    void setReading(glm::vec3 acceleration) { reading_ = acceleration; }
    void step(const ButtonStates& keys, float dt);
    glm::vec3 acceleration() const;
    bool hasSensor() const { return reading_.has_value(); }

private:
    std::optional<glm::vec3> reading_;
    // Full tilt takes half a second and so does levelling out.
    KeyAxis x_{{Key::J}, {Key::L}, 2.0f, 2.0f};
    KeyAxis y_{{Key::K}, {Key::I}, 2.0f, 2.0f};
};

}  // namespace pr
