#pragma once
// Hands the player's tilt-steering options (on or off, sensitivity, dead
// zone) to the scene's tilt steering, so a change made in the pause's
// options counts from the next frame.
#include "platform/core/Component.h"

class TiltSteeringOptions : public pr::Component {
public:
    // Sideways tilt, in g, from the edge of the dead zone to full lock at 1x.
    static constexpr float kLockRange = 0.37f;

    void update() override;
};
