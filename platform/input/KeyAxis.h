#pragma once

#include <vector>

#include "platform/input/ButtonStates.h"
#include "platform/input/Key.h"

namespace pr {

// An axis driven by two groups of keys. The raw value is -1, 0 or 1 (both
// directions held cancel out). The smoothed value follows the raw one the way
// a desktop game axis does: it climbs toward a held direction at `sensitivity`
// units per second, falls back toward 0 at `gravity` units per second when
// nothing is held, and snaps to 0 first when the direction reverses.
class KeyAxis {
public:
    KeyAxis(std::vector<Key> negative, std::vector<Key> positive, float sensitivity, float gravity);

    void step(const ButtonStates& keys, float dt);
    float raw() const { return raw_; }
    float value() const { return value_; }

private:
    bool anyHeld(const ButtonStates& keys, const std::vector<Key>& group) const;

    std::vector<Key> negative_;
    std::vector<Key> positive_;
    float sensitivity_;
    float gravity_;
    float raw_ = 0.0f;
    float value_ = 0.0f;
};

}  // namespace pr
