/*
 * Generates triangle meshes on the CPU. Spheres, capsules, cones and the sides of cylinders are
 * profiles revolved around the y axis, with flat discs closing the open ends; boxes and planes are
 * laid out directly. These shapes add their vertices first and then pass triangles through one
 * helper that corrects the winding from the normals, so a generator need not work out the order
 * itself. Convex hulls take their faces from the hull builder instead.
 */
#include "platform/render/MeshData.h"

#include "platform/render/ConvexHull.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace pr {
namespace {

// Adds the triangle wound so that it faces along its vertices' normals, which
// keeps every generator consistent with the winding rule in the header.
void addFacingTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3& pa = mesh.positions[a];
    // Both the positions and normals of the three corners must already be in the mesh. Summing the
    // normals gives one outward direction even where they differ, as on a curved side.
    glm::vec3 face = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, normal) < 0.0f)
        std::swap(b, c);
    mesh.addTriangle(a, b, c);
}

// One row of a surface of revolution around y: radius, height, and the
// normal's (radial, vertical) components in the profile plane.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

// Revolves a profile (listed top to bottom) around the y axis. Rows of radius
// zero are poles and get a fan instead of degenerate quads.
void addLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    // The mesh may already hold vertices, so indices are offset by this. The profile needs at
    // least two rows, since v divides by the row count minus one; v runs from 1 at the top row to
    // 0 at the bottom.
    const auto first = static_cast<std::uint32_t>(mesh.vertexCount());
    const int columns = segments + 1; // the seam column repeats for the texture
    for (std::size_t row = 0; row < profile.size(); ++row) {
        const ProfilePoint& p = profile[row];
        float v = 1.0f - static_cast<float>(row) / static_cast<float>(profile.size() - 1);
        for (int col = 0; col < columns; ++col) {
            float u = static_cast<float>(col) / static_cast<float>(segments);
            float angle = u * glm::two_pi<float>();
            glm::vec3 radial(std::cos(angle), 0.0f, std::sin(angle));
            glm::vec3 normal = glm::normalize(radial * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f));
            mesh.addVertex(radial * p.radius + glm::vec3(0.0f, p.y, 0.0f), normal, {u, v});
        }
    }
    for (std::size_t row = 0; row + 1 < profile.size(); ++row) {
        for (int col = 0; col < segments; ++col) {
            auto at = [&](std::size_t r, int c) {
                return first + static_cast<std::uint32_t>(r * columns + c);
            };
            std::uint32_t a = at(row, col), b = at(row, col + 1);
            std::uint32_t c = at(row + 1, col), d = at(row + 1, col + 1);
            // At a pole the whole row is one point, so the triangle with two corners on it would
            // have no area and is left out. A sphere of 20 segments and 14 rings has 15 rows of 21
            // vertices, 315 in all, and 560 - 20 - 20 = 520 triangles.
            if (profile[row].radius > 0.0f)
                addFacingTriangle(mesh, a, b, d);
            if (profile[row + 1].radius > 0.0f)
                addFacingTriangle(mesh, a, d, c);
        }
    }
}

// A flat disc at height y facing up (normalY = 1) or down (-1).
void addDisc(MeshData& mesh, float radius, float y, float normalY, int segments) {
    glm::vec3 normal(0.0f, normalY, 0.0f);
    std::uint32_t centre = mesh.addVertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    // The rim repeats its first point at the end, so the last triangle can use centre + 1 +
    // segments without wrapping round.
    for (int i = 0; i <= segments; ++i) {
        float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec2 dir(std::cos(angle), std::sin(angle));
        mesh.addVertex({dir.x * radius, y, dir.y * radius}, normal, dir * 0.5f + 0.5f);
    }
    for (int i = 0; i < segments; ++i)
        addFacingTriangle(mesh, centre, centre + 1 + i, centre + 2 + i);
}

// Quarter-circle rows of a sphere from polar angle `from` to `to`, shifted by yOffset.
void appendArc(std::vector<ProfilePoint>& profile, float radius, float from, float to, int steps, float yOffset) {
    // The angle is measured from +y: 0 gives the normal (0, 1), a quarter turn gives (1, 0). Both
    // ends are included, so steps + 1 rows are added.
    for (int i = 0; i <= steps; ++i) {
        float polar = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        glm::vec2 normal(std::sin(polar), std::cos(polar));
        float r = radius * normal.x;
        // The float sine of pi is tiny but not zero; snapping it puts a pole exactly on the axis,
        // with the zero radius that addLathe looks for.
        profile.push_back({std::abs(r) < 1e-6f ? 0.0f : r, yOffset + radius * normal.y, normal});
    }
}

} // namespace

std::uint32_t MeshData::addVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void MeshData::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

MeshData MeshData::box(glm::vec3 size) {
    MeshData mesh;
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 normal = axes[axis] * sign;
            glm::vec3 u = axes[(axis + 1) % 3];
            // For the +x face, u is +y and v is +z; for the -x face v turns to -z. Each face has
            // four vertices of its own so that its normal stays flat across the edges, 24 vertices
            // for the box.
            glm::vec3 v = glm::cross(normal, u);
            glm::vec3 centre = normal * half;
            glm::vec3 du = u * half, dv = v * half;
            auto first = static_cast<std::uint32_t>(mesh.vertexCount());
            mesh.addVertex(centre - du - dv, normal, {0, 0});
            mesh.addVertex(centre + du - dv, normal, {1, 0});
            mesh.addVertex(centre + du + dv, normal, {1, 1});
            mesh.addVertex(centre - du + dv, normal, {0, 1});
            addFacingTriangle(mesh, first, first + 1, first + 2);
            addFacingTriangle(mesh, first, first + 2, first + 3);
        }
    }
    return mesh;
}

MeshData MeshData::sphere(float radius, int segments, int rings) {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    appendArc(profile, radius, 0.0f, glm::pi<float>(), std::max(rings, 2), 0.0f);
    addLathe(mesh, profile, std::max(segments, 3));
    return mesh;
}

MeshData MeshData::cylinder(float radius, float height, int segments) {
    MeshData mesh;
    // Raised here, before use, because the side and both discs must have the same number of
    // segments for their rims to meet.
    segments = std::max(segments, 3);
    float half = height * 0.5f;
    addLathe(mesh, {{radius, half, {1, 0}}, {radius, -half, {1, 0}}}, segments);
    addDisc(mesh, radius, half, 1.0f, segments);
    addDisc(mesh, radius, -half, -1.0f, segments);
    return mesh;
}

MeshData MeshData::capsule(float radius, float height, int segments, int capRings) {
    MeshData mesh;
    capRings = std::max(capRings, 1);
    // With radius 0.5 and height 2 this is 0.5: the upper arc runs from y = 1 to 0.5 and the lower
    // from -0.5 to -1. The two equator rows are joined by addLathe into the straight wall. A
    // height below twice the radius gives 0, and so a sphere.
    float straightHalf = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    appendArc(profile, radius, 0.0f, glm::half_pi<float>(), capRings, straightHalf);
    appendArc(profile, radius, glm::half_pi<float>(), glm::pi<float>(), capRings, -straightHalf);
    addLathe(mesh, profile, std::max(segments, 3));
    return mesh;
}

MeshData MeshData::plane(glm::vec2 size, int subdivisions) {
    MeshData mesh;
    subdivisions = std::max(subdivisions, 1);
    const int columns = subdivisions + 1;
    for (int z = 0; z <= subdivisions; ++z) {
        for (int x = 0; x <= subdivisions; ++x) {
            glm::vec2 uv(static_cast<float>(x) / static_cast<float>(subdivisions),
                         static_cast<float>(z) / static_cast<float>(subdivisions));
            glm::vec2 p = (uv - 0.5f) * size;
            mesh.addVertex({p.x, 0.0f, p.y}, {0, 1, 0}, uv);
        }
    }
    for (int z = 0; z < subdivisions; ++z) {
        for (int x = 0; x < subdivisions; ++x) {
            auto a = static_cast<std::uint32_t>(z * columns + x);
            // At the default size the first triangle is (-5, -5), (5, -5), (5, 5) in x and z. Its
            // cross product points to y = -100, against the normal, so indices 0, 1, 3 are stored
            // as 0, 3, 1.
            addFacingTriangle(mesh, a, a + 1, a + columns + 1);
            addFacingTriangle(mesh, a, a + columns + 1, a + columns);
        }
    }
    return mesh;
}

MeshData MeshData::cone(float radius, float height, int segments) {
    MeshData mesh;
    segments = std::max(segments, 3);
    float half = height * 0.5f;
    // Perpendicular to the side, which falls by height while moving out by radius. Radius 0.5 and
    // height 1 give about (0.89, 0.45).
    glm::vec2 slope = glm::normalize(glm::vec2(height, radius));
    addLathe(mesh, {{0.0f, half, slope}, {radius, -half, slope}}, segments);
    addDisc(mesh, radius, -half, -1.0f, segments);
    return mesh;
}

MeshData MeshData::convexHull(std::span<const glm::vec3> points) {
    MeshData mesh;
    const ConvexHull hull(points);
    for (const ConvexHull::Face& face : hull.faces()) {
        auto first = static_cast<std::uint32_t>(mesh.vertexCount());
        // Corners are not shared between faces, since each carries its face's normal. The triangle
        // is added as it comes, so its winding rests on the corner order of the hull's faces.
        for (int corner = 0; corner < 3; ++corner)
            mesh.addVertex(points[face.corners[corner]], face.normal, {corner == 1, corner == 2});
        mesh.addTriangle(first, first + 1, first + 2);
    }
    return mesh;
}

} // namespace pr
