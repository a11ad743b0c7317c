// Static renderers merged per cell and material, with a recorder in place of
// the GPU, and the frustum test that culls what they and others draw.
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatches.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <map>

namespace pr {
namespace {

// Keeps a copy of each uploaded mesh until it is released, so the size of live is the number of
// meshes the GPU would hold. Ids start at 1 and are not reused, which lets a test take an equal
// handle as proof that nothing was uploaded again.
class RecordingUploader : public MeshUploader {
public:
    MeshHandle upload(const MeshData& mesh) override {
        live[next] = mesh;
        return MeshHandle{next++};
    }
    void release(MeshHandle mesh) override { EXPECT_EQ(live.erase(mesh.id), 1u) << "released twice or never uploaded"; }
    std::map<std::uint32_t, MeshData> live;
    std::uint32_t next = 1;
};

// Members are destroyed in reverse order, so the batches go before the runtime that owns the
// renderers they were given.
class StaticBatchesTest : public ::testing::Test {
protected:
    StaticBatchesTest() { rt.scenes().createScene("Statics"); }

    MeshRenderer* box(Vec3 at, std::vector<std::string> materials = {"materials/wood"}) {
        SceneObject* o = rt.createObject("Box");
        o->transform().setPosition(at);
        auto* r = o->addComponent<MeshRenderer>();
        r->materials = std::move(materials);
        // Registered before the caller changes scale or shadows. Those changes still count,
        // because the mesh is merged only when pieces() next runs.
        batches.add(r);
        return r;
    }
    // One call both uploads what has changed and lists what to draw, so the contents of gpu.live
    // are current only after it.
    std::vector<DrawItem> pieces() {
        std::vector<DrawItem> items;
        batches.appendTo(items, gpu);
        return items;
    }

    Runtime rt{PRECINCT_CONTENT_DIR};
    RecordingUploader gpu;
    StaticBatches batches;
};

TEST_F(StaticBatchesTest, MergesOneMeshPerCellAndMaterialInWorldSpace) {
    box({1, 0, 1});
    // Same cell and same material as the first box, so the two share a piece. With the red box and
    // the box in the next cell that makes three pieces from four boxes.
    box({3, 2, 1})->object().transform().setLocalScale({2, 2, 2});
    box({5, 0, 5}, {"materials/cap_red"});
    box({1 + StaticBatches::kCellSize, 0, 1}); // the next cell over

    const std::vector<DrawItem> items = pieces();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(gpu.live.size(), 3u);
    const MeshData& merged = gpu.live.at(items[0].mesh.id);
    const std::size_t oneBox = MeshData::box().vertexCount();
    ASSERT_EQ(merged.vertexCount(), 2 * oneBox);
    EXPECT_EQ(merged.indices.back(), 2 * oneBox - 1); // the second box's indices follow its own vertices
    glm::vec3 high(-1e9f);
    for (const glm::vec3& p : merged.positions) high = glm::max(high, p);
    EXPECT_EQ(high, glm::vec3(4, 3, 2)); // the scaled box reaches 1 unit out from (3, 2, 1)
    // The doubled box must not leave normals of length 2 in the merged mesh.
    for (const glm::vec3& n : merged.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    // The vertices already hold world positions, so any other model matrix would place them twice.
    EXPECT_EQ(items[0].model, glm::mat4(1.0f));
    EXPECT_NE(items[0].material.baseColor, items[1].material.baseColor);
}

TEST_F(StaticBatchesTest, RebuildsOnlyTheCellWhoseRenderersChange) {
    MeshRenderer* a = box({1, 0, 1});
    box({2, 0, 1});
    box({1 + StaticBatches::kCellSize, 0, 1});
    std::vector<DrawItem> before = pieces();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(pieces().front().mesh, before.front().mesh); // nothing changed: nothing rebuilt

    batches.remove(a);
    std::vector<DrawItem> after = pieces();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(gpu.live.size(), 2u); // the old piece was given back
    // The second cell keeps its handle although the first one was rebuilt.
    EXPECT_EQ(after[1].mesh, before[1].mesh);
    EXPECT_EQ(gpu.live.at(after[0].mesh.id).vertexCount(), MeshData::box().vertexCount());

    batches.add(a);
    EXPECT_EQ(gpu.live.at(pieces()[0].mesh.id).vertexCount(), 2 * MeshData::box().vertexCount());

    // Gives back the meshes but keeps the registered renderers, which is why the next call can
    // build both pieces again.
    batches.release(gpu);
    EXPECT_TRUE(gpu.live.empty());
    EXPECT_EQ(pieces().size(), 2u); // built again for a new GPU
}

TEST_F(StaticBatchesTest, EachMaterialAndShadowSettingGetsItsOwnPieceAndEmptyCellsGo) {
    MeshRenderer* layered = box({1, 0, 1}, {"materials/wood", "materials/cap_red"});
    MeshRenderer* unshadowed = box({2, 0, 1});
    unshadowed->castShadows = false;
    std::vector<DrawItem> items = pieces();
    // The layered box gives one piece for each of its two materials. The other wooden box can't
    // join the first of them because its shadow setting differs.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[2].castsShadows);

    batches.remove(layered);
    batches.remove(unshadowed);
    EXPECT_TRUE(pieces().empty());
    EXPECT_TRUE(gpu.live.empty());
}

TEST(FrustumTest, KeepsSpheresThatTouchTheViewAndDropsThoseWhollyOutside) {
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // The camera looks along +z with 30 degrees to each side, so at z = 10 the right edge lies at
    // x = 10 * tan 30, about 5.8. A centre at x = 8 is about 1.9 units outside that plane, and a
    // radius of 3 reaches back in. A centre at z = -1 is 1.5 units behind the near plane at 0.5,
    // which a radius of 1.8 covers.
    const Frustum frustum(glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.5f, 100.0f) * view);
    struct Case {
        glm::vec3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, 10}, 0.1f, true},     // straight ahead
        {{0, 0, -10}, 1.0f, false},   // behind
        {{0, 0, -1}, 1.8f, true},     // behind, reaching past the near plane
        {{0, 0, 150}, 10.0f, false},  // beyond the far plane
        {{20, 0, 10}, 1.0f, false},   // off to the right
        {{8, 0, 10}, 3.0f, true},     // across the right edge
        {{0, -30, 10}, 1.0f, false},  // below
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.intersects(c.centre, c.radius), c.seen) << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

TEST(FrustumTest, PlacedBoundsFollowTheLargestScale) {
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {5, 0, 0}), {1, 3, 2});
    // The matrix scales first and then moves: (0, 1, 0) becomes (0, 3, 0) and then (5, 3, 0). The
    // radius takes the largest factor, 2 * 3 = 6, so the sphere still encloses the mesh on its
    // most stretched axis.
    const BoundingSphere s = BoundingSphere::placed(model, {0, 1, 0}, 2.0f);
    EXPECT_EQ(s.centre, glm::vec3(5, 3, 0));
    EXPECT_FLOAT_EQ(s.radius, 6.0f);
}

} // namespace
} // namespace pr
