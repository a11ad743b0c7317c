#pragma once
// A mark that an object puts on the minimap: the player's arrow, a criminal's
// red dot, the destination's flag. The sprite is named as image widgets name
// theirs ("circle", "icon:f132", ...). Disabling the component (or
// deactivating its object) hides the mark; remove() takes it off for good.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace pr {

class MinimapMarker : public Component {
public:
    std::string sprite = "circle";
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 0.07f;           // fraction of the minimap's diameter
    bool keepOnEdge = false;      // out of view it waits at the rim, in the direction of the object
    bool turnsWithObject = false; // the sprite turns with the object's heading
    int order = 0;                // higher marks draw over lower ones
    // The minimap's route leads to the nearest shown mark of the highest
    // goal rank: a pursuit's criminals (2) before the destination (1); 0 never.
    int routeGoal = 0;

    // Destroys this marker at the end of the frame; hidden from now on.
    void remove();

    // The shown markers of the current runtime, in the order they were enabled.
    static const std::vector<MinimapMarker*>& shown();

    void onEnable() override;
    void onDisable() override;
};

} // namespace pr
