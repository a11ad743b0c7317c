#pragma once
// Incremental 3D convex hull of a point cloud; small clouds (colliders,
// low-poly props) are its use, so the simple quadratic method is enough.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pr {

class ConvexHull {
public:
    struct Face {
        std::array<std::uint32_t, 3> corners; // indices into the input points
        glm::vec3 normal;                     // outward, unit length
    };

    // Throws std::invalid_argument when the points do not span a volume.
    explicit ConvexHull(std::span<const glm::vec3> points);

    const std::vector<Face>& faces() const { return faces_; }

private:
    void buildTetrahedron();
    void addPoint(std::uint32_t index);
    Face makeFace(std::uint32_t a, std::uint32_t b, std::uint32_t c) const;
    float distanceAbove(const Face& face, glm::vec3 point) const;

    std::span<const glm::vec3> points_;
    std::vector<Face> faces_;
    glm::vec3 interior_{0.0f};
    float epsilon_ = 0.0f;
};

} // namespace pr
