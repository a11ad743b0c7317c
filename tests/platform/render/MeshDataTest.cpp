/*
 * Checks generated primitives and convex hulls through their counts, normals, winding and size.
 * Three parameterised tests run over one table, whose entries pair a maker function with the
 * expected counts, and the hull tests build their own point lists. Indices are read three to a
 * triangle and point into parallel arrays of positions and normals. Triangles must wind so that
 * the cross product of their edges points along their normals.
 */
#include "platform/render/MeshData.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

namespace {

struct Primitive {
    std::string name;
    // A function and not a mesh, so each test builds a new one when it runs.
    std::function<pr::MeshData()> make;
    std::size_t vertices;
    // For lathes, each segment gives two triangles per row, less one at each pole. The sphere with
    // 8 segments and 4 rows has 8 * 2 * 4 - 16 = 48 triangles and 9 * 5 = 45 vertices.
    std::size_t triangles;
};

class PrimitiveTest : public testing::TestWithParam<Primitive> {};

TEST_P(PrimitiveTest, HasExpectedCounts) {
    pr::MeshData mesh = GetParam().make();
    EXPECT_EQ(mesh.vertexCount(), GetParam().vertices);
    EXPECT_EQ(mesh.triangleCount(), GetParam().triangles);
    EXPECT_EQ(mesh.normals.size(), mesh.vertexCount());
    EXPECT_EQ(mesh.uvs.size(), mesh.vertexCount());
}

TEST_P(PrimitiveTest, NormalsAreUnitAndTrianglesFaceAlongThem) {
    pr::MeshData mesh = GetParam().make();
    for (const glm::vec3& n : mesh.normals)
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        std::uint32_t a = mesh.indices[t * 3], b = mesh.indices[t * 3 + 1], c = mesh.indices[t * 3 + 2];
        // Must come before the reads below, which use these indices unchecked; a failure leaves
        // the test at once.
        ASSERT_LT(std::max({a, b, c}), mesh.vertexCount());
        // Its length is twice the triangle's area, so zero means that corners coincide or lie on
        // one line.
        glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t;
        // The sum of the corner normals stands for the side the surface faces, which also works
        // where smooth normals differ between corners. A reversed triangle gives a negative
        // product.
        ASSERT_GT(glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0.0f) << "triangle " << t;
    }
}

// Works because the shapes are convex and placed around the origin. Zero is allowed for a flat
// sheet through the origin, with a little slack for rounding.
TEST_P(PrimitiveTest, NormalsPointAwayFromTheCentre) {
    pr::MeshData mesh = GetParam().make();
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i)
        ASSERT_GE(glm::dot(mesh.positions[i], mesh.normals[i]), -1e-5f) << "vertex " << i;
}

// Lathes repeat the seam column: (segments + 1) columns per row.
INSTANTIATE_TEST_SUITE_P(
    Generators, PrimitiveTest,
    testing::Values(Primitive{"box", [] { return pr::MeshData::box({1, 2, 3}); }, 24, 12},
                    Primitive{"sphere", [] { return pr::MeshData::sphere(0.5f, 8, 4); }, 9 * 5, 8 * 2 * 4 - 16},
                    Primitive{"cylinder", [] { return pr::MeshData::cylinder(0.5f, 2.0f, 8); }, 9 * 2 + 2 * 10,
                              16 + 2 * 8},
                    Primitive{"capsule", [] { return pr::MeshData::capsule(0.5f, 2.0f, 8, 2); }, 9 * 6,
                              8 * 2 * 5 - 16},
                    Primitive{"plane", [] { return pr::MeshData::plane({4, 4}, 2); }, 9, 8},
                    Primitive{"cone", [] { return pr::MeshData::cone(0.5f, 1.0f, 8); }, 9 * 2 + 10, 8 + 8}),
    [](const testing::TestParamInfo<Primitive>& info) { return info.param.name; });

TEST(MeshDataTest, PrimitivesHaveTheirSize) {
    auto extent = [](const pr::MeshData& mesh) {
        // The bounds start inside out, so the first point sets both.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const glm::vec3& p : mesh.positions) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        return high - low;
    };
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(extent(pr::MeshData::box({1, 2, 3})), {1, 2, 3}));
    EXPECT_TRUE(near(extent(pr::MeshData::sphere(0.5f)), {1, 1, 1}));
    // The capsule's second argument is its whole height, caps included: 2 stays 2 with a radius of
    // 0.5.
    EXPECT_TRUE(near(extent(pr::MeshData::capsule(0.5f, 2.0f)), {1, 2, 1}));
    EXPECT_TRUE(near(extent(pr::MeshData::cylinder(0.25f, 3.0f)), {0.5f, 3, 0.5f}));
    EXPECT_TRUE(near(extent(pr::MeshData::cone(1.0f, 2.0f)), {2, 2, 2}));
    EXPECT_TRUE(near(extent(pr::MeshData::plane({4, 6})), {4, 0, 6}));
}

TEST(MeshDataTest, HullOfCubeCornersIsTheCube) {
    std::vector<glm::vec3> points;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                points.push_back({x, y, z});
    // Interior and face-centre points must not change the hull.
    points.push_back({0, 0, 0});
    points.push_back({0.3f, -0.2f, 0.5f});
    // This point lies in the middle of the face x = 1. Keeping it as a corner would split that
    // face into more than two triangles.
    points.push_back({1, 0, 0});

    pr::MeshData hull = pr::MeshData::convexHull(points);
    ASSERT_EQ(hull.triangleCount(), 12u);
    std::set<std::tuple<int, int, int>> normals;
    float volume = 0.0f;
    for (std::size_t t = 0; t < hull.triangleCount(); ++t) {
        glm::vec3 a = hull.positions[hull.indices[t * 3]], b = hull.positions[hull.indices[t * 3 + 1]],
                  c = hull.positions[hull.indices[t * 3 + 2]];
        // The absolute coordinates add up to 3 only at the cube's corners, given that all points
        // lie within it.
        for (glm::vec3 corner : {a, b, c})
            EXPECT_FLOAT_EQ(glm::abs(corner.x) + glm::abs(corner.y) + glm::abs(corner.z), 3.0f);
        glm::vec3 n = hull.normals[hull.indices[t * 3]];
        // For a unit vector this sum is 1 only along an axis; a slanted one gives more.
        EXPECT_NEAR(glm::abs(n.x) + glm::abs(n.y) + glm::abs(n.z), 1.0f, 1e-5f) << "normal is not along an axis";
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f);
        // Rounding to ints removes float noise, so the two triangles of a face add the same entry
        // and six remain.
        normals.insert({static_cast<int>(std::round(n.x)), static_cast<int>(std::round(n.y)),
                        static_cast<int>(std::round(n.z))});
        // Signed volume of the tetrahedron between the origin and this triangle. With outward
        // winding the parts add up to the cube's 2 * 2 * 2 = 8.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    EXPECT_EQ(normals.size(), 6u);
    EXPECT_NEAR(volume, 8.0f, 1e-4f);
}

TEST(MeshDataTest, HullRejectsFlatOrTooFewPoints) {
    // Five points are enough by number, but all have y = 0 and enclose no volume. The other two
    // lists have too few points and six equal ones.
    std::vector<glm::vec3> flat{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0.5f, 0, 0.5f}};
    EXPECT_THROW(pr::MeshData::convexHull(flat), std::invalid_argument);
    std::vector<glm::vec3> three{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    EXPECT_THROW(pr::MeshData::convexHull(three), std::invalid_argument);
    std::vector<glm::vec3> same(6, glm::vec3(2.0f));
    EXPECT_THROW(pr::MeshData::convexHull(same), std::invalid_argument);
}

TEST(MeshDataTest, HullOfSpherePointsKeepsOnlyOuterPoints) {
    pr::MeshData sphere = pr::MeshData::sphere(1.0f, 12, 8);
    std::vector<glm::vec3> points = sphere.positions;
    // This point is only about 0.37 from the centre, so it would fail the length check below if
    // the hull kept it.
    points.push_back({0.1f, 0.2f, -0.3f});
    pr::MeshData hull = pr::MeshData::convexHull(points);
    ASSERT_FALSE(hull.empty());
    for (const glm::vec3& p : hull.positions)
        EXPECT_NEAR(glm::length(p), 1.0f, 1e-4f);
    // Every input point is inside or on every face plane.
    for (std::size_t i = 0; i < hull.vertexCount(); i += 3)
        for (const glm::vec3& p : points)
            ASSERT_LE(glm::dot(hull.normals[i], p - hull.positions[i]), 1e-4f);
}

} // namespace
