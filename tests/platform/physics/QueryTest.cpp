/*
 * Casts rays and overlap spheres into scenes that are never stepped, and checks what they hit, in
 * which order and with what surface data. The queries are static calls that name no scene, so each
 * test builds its scene first. Filters come from three places: the layer mask, the trigger option
 * of the query, and the global queriesHitTriggers setting that the option may defer to.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

namespace pr::test {
namespace {

// A row of walls along +x: a trigger at x=2, one on "Ignore Raycast" at x=4, a solid one at x=6.
struct Walls : PhysicsScene {
    // These initializers run after the PhysicsScene base is built, so the runtime that box() needs
    // exists. Each wall is 0.2 thick, which puts the faces towards the origin at x = 1.9, 3.9 and
    // 5.9.
    SceneObject* trigger = box("Trigger", {2, 0, 0}, {0.2f, 2, 2}, 0);
    SceneObject* ignored = box("Ignored", {4, 0, 0}, {0.2f, 2, 2}, 0);
    SceneObject* solid = box("Solid", {6, 0, 0}, {0.2f, 2, 2}, 0);
    Walls() {
        trigger->getComponent<BoxCollider>()->isTrigger = true;
        ignored->layer = 2;
        solid->layer = 4;
    }
};

TEST(Raycast, HitsTriggersByDefaultAndReportsTheSurface) {
    Walls w;
    const auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, w.trigger);
    EXPECT_EQ(hit->collider, w.trigger->getComponent<Collider>());
    EXPECT_EQ(hit->rigidbody, nullptr);
    // The distance is to the near face, 2 - 0.1, not to the wall's centre.
    EXPECT_NEAR(hit->distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.9f, 1e-3f);
    // The normal points back towards the ray's origin.
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
    const auto viaRay = Physics::raycast(Ray{{0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(viaRay);
    EXPECT_EQ(viaRay->object, w.trigger);
}

TEST(Raycast, TriggerInteractionLayerTwoAndMasksDecideWhatIsHit) {
    Walls w;
    struct Case {
        const char* what;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        SceneObject* expected;
    };
    // The expected wall is the nearest one the filters let through. In the first case the trigger
    // is skipped and the default mask leaves out layer 2, so the ray goes on to the solid wall at
    // x = 6. A mask has one bit per layer: 1u << 4 is 16 and selects layer 4 alone.
    const Case cases[] = {
        {"skip triggers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, w.solid},
        {"global setting", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, w.solid},
        {"query beats global", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, false, w.trigger},
        {"layer 2 hit when asked", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, w.ignored},
        {"mask of Water only", 1u << 4, QueryTriggerInteraction::UseGlobal, true, w.solid},
        {"mask of nothing there", 1u << 7, QueryTriggerInteraction::UseGlobal, true, nullptr},
    };
    for (const Case& c : cases) {
        Physics::queriesHitTriggers = c.globalHitsTriggers;
        const auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity, c.mask, c.triggers);
        EXPECT_EQ(hit ? hit->object : nullptr, c.expected) << c.what;
    }
    // The setting is global and would leak into tests that expect triggers to be hit by default.
    Physics::queriesHitTriggers = true;
}

TEST(Raycast, StopsAtItsMaximumDistanceAndCastAllSortsByDistance) {
    Walls w;
    // The nearest face is at 1.9, beyond the limit of 1.5.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 1.5f));
    // A direction of zero length is answered with no hit.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}));
    // Cast from the far end, so the right order is the reverse of the order of creation. The
    // distances are 3.9, 5.9 and 7.9.
    const auto all = Physics::raycastAll({10, 0, 0}, {-1, 0, 0}, 20, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object, w.solid);
    EXPECT_EQ(all[1].object, w.ignored);
    EXPECT_EQ(all[2].object, w.trigger);
}

TEST(Raycast, SeesBodiesSpawnedThisFrameAndReportsTheirRigidbody) {
    PhysicsScene s;
    SceneObject* bottle = s.box("Bottle", {0, 1, 5}, Vec3(0.5f));
    // No step has run since the box was created, so the query itself must take new colliders into
    // account. The near face is at 5 - 0.25 = 4.75.
    const auto hit = Physics::raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, bottle->getComponent<Rigidbody>());
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
}

TEST(OverlapSphere, FindsCollidersInsideAndTouchingOnly) {
    PhysicsScene s;
    SceneObject* inside = s.box("Inside", {1, 0, 0}, Vec3(1), 0);
    // The ball's centre lies outside the sphere of radius 2, but its surface reaches in to 2.2 -
    // 0.5 = 1.7.
    SceneObject* touching = s.ball("Touching", {0, 0, 2.2f}, 0.5f, 0);
    s.box("Outside", {5, 0, 0}, Vec3(1), 0);
    SceneObject* trigger = s.box("Trigger", {-1, 0, 0}, Vec3(1), 0);
    trigger->getComponent<BoxCollider>()->isTrigger = true;
    trigger->layer = 4;

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->object().name);
        // Sorting keeps the comparison independent of the order in which the colliders are found.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2)), (std::vector<std::string>{"Inside", "Touching", "Trigger"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Inside", "Touching"}));
    // Only the trigger is on layer 4; the others are on layer 0 and fall outside this mask.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2, 1u << 4)), (std::vector<std::string>{"Trigger"}));
    (void)inside;
    (void)touching;
}

} // namespace
} // namespace pr::test
