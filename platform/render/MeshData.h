#pragma once
// CPU-side triangle mesh and primitive generators. Free of GL so physics can
// build convex colliders from the same data.
//
// World convention: left-handed, y up, +z forward. Normals point outward and
// every triangle (a, b, c) satisfies dot(cross(b - a, c - a), normal) > 0,
// which in a left-handed world means front faces wind clockwise on screen.
#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace pr {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }

    // Primitives are centred on the origin; cylinders, capsules and cones
    // stand along y.
    static MeshData box(glm::vec3 size = glm::vec3(1.0f));
    static MeshData sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static MeshData cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static MeshData capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);
    static MeshData plane(glm::vec2 size = glm::vec2(10.0f), int subdivisions = 1); // faces +y
    static MeshData cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Flat-shaded hull of the points; throws std::invalid_argument when the
    // points do not span a volume.
    static MeshData convexHull(std::span<const glm::vec3> points);

    // Appends a vertex and returns its index.
    std::uint32_t addVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

} // namespace pr
