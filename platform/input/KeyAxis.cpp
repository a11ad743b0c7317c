/*
 * Turns held keys into a raw direction and a smoothed value that step moves toward it, by an
 * amount proportional to dt.
 */
#include "platform/input/KeyAxis.h"

#include <algorithm>

namespace pr {

KeyAxis::KeyAxis(std::vector<Key> negative, std::vector<Key> positive, float sensitivity, float gravity)
    : negative_(std::move(negative)), positive_(std::move(positive)),
      sensitivity_(sensitivity), gravity_(gravity) {}

void KeyAxis::step(const ButtonStates& keys, float dt) {
    raw_ = (anyHeld(keys, positive_) ? 1.0f : 0.0f) - (anyHeld(keys, negative_) ? 1.0f : 0.0f);
    // Opposite signs mean a reversal: from 0.6, the other direction starts at 0.
    if (raw_ * value_ < 0.0f) value_ = 0.0f;
    if (raw_ == 0.0f) {
        const float fall = gravity_ * dt;
        // The bounds stop the fall at 0: 0.02 minus 0.05 gives 0, not -0.03.
        value_ = value_ > 0.0f ? std::max(0.0f, value_ - fall) : std::min(0.0f, value_ + fall);
    } else {
        value_ = std::clamp(value_ + raw_ * sensitivity_ * dt, -1.0f, 1.0f);
    }
}

bool KeyAxis::anyHeld(const ButtonStates& keys, const std::vector<Key>& group) const {
    return std::any_of(group.begin(), group.end(),
                       [&](Key key) { return keys.held(static_cast<std::size_t>(key)); });
}

}  // namespace pr
