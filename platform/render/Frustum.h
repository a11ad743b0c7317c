#pragma once
// The six planes of a view-projection matrix (GL clip space, -w..w on every
// axis), for testing bounding spheres before they are drawn.
#include <glm/glm.hpp>

#include <array>

namespace pr {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane; spheres near
    // a corner may pass, which costs a draw but never drops a visible one.
    bool intersects(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{}; // xyz the inward normal (unit length), w the offset
};

// The bounding sphere of a mesh's own-unit sphere placed by `model`.
struct BoundingSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    static BoundingSphere placed(const glm::mat4& model, glm::vec3 centre, float radius);
};

} // namespace pr
