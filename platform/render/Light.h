#pragma once
// The sun: a directional light shining along its object's forward axis.
// The first enabled one lights the scene.
#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"

namespace pr {

class Light : public Component {
public:
    Color color{1.0f, 0.94f, 0.84f, 1.0f};
    float intensity = 1.3f;
    bool shadows = true;

    Sun sun() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace pr
