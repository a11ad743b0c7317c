#pragma once
// How RenderSystem::renderPicture takes a picture of one model alone (a
// shop's thumbnail): the mesh renderers of an object and its children,
// active or not, framed to fill the picture, seen from a side and lit as in
// a studio, on a transparent background.
#include "platform/core/Math.h"
#include "platform/render/Image.h"

#include <string>

namespace pr {

struct PictureShot {
    glm::ivec2 size{256, 160};
    // Where the camera looks, in the model's own axes.
    Vec3 viewDirection{1.0f, -0.3f, 0.15f};
    // Drawn on every renderer instead of their own materials, when not empty.
    std::string material;
    float margin = 0.06f; // of the picture on each side
};

} // namespace pr
