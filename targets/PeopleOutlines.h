#pragma once
// On the HUD canvas of a shooting level: in the colour-blind-safe mode a
// two-tone frame around every person in view, so people stand apart from
// the bottles by a shape, not by colour alone. Off, it shows nothing.
#include "platform/core/Component.h"

#include <vector>

class PeopleOutlines : public pr::Component {
public:
    // A standing person's height and width, in metres, framed from the feet up.
    static constexpr float kPersonHeight = 1.85f;
    static constexpr float kWidthPerHeight = 0.45f;

    void update() override;

private:
    pr::SceneObject* frameFor(size_t index);
    std::vector<pr::Ref<pr::SceneObject>> frames_;
};
