#include "platform/input/TiltInput.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace pr {

void TiltInput::step(const ButtonStates& keys, float dt) {
    x_.step(keys, dt);
    y_.step(keys, dt);
}

glm::vec3 TiltInput::acceleration() const {
    if (reading_) return *reading_;
    // Gravity keeps unit length: the tilt takes its share from z.
    glm::vec2 tilt(x_.value(), y_.value());
    if (glm::length(tilt) > 1.0f) tilt = glm::normalize(tilt);
    const float flat = std::sqrt(std::max(0.0f, 1.0f - glm::dot(tilt, tilt)));
    return {tilt.x, tilt.y, -flat};
}

}  // namespace pr
