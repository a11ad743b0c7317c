/*
 * Loads scene and template data and checks what comes out of it. The first test runs a whole scene
 * through the runtime and compares component fields, object links and raycasts with the fixture's
 * values. The others drive the loader directly and read its result, where a refused input must
 * name the file, object or field at fault. The size-limit test feeds the loader generated JSON
 * text, so it needs no large fixture.
 */
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

TEST(PhysicsSceneFile, ComponentsGetTheirFieldsFromTheFile) {
    Runtime rt(PRECINCT_FIXTURES_DIR "/physics");
    // Without the build list there is nothing to look the scene name up in, so a failure here
    // stops the test before the null lookups that would follow.
    ASSERT_TRUE(rt.scenes().loadBuildList());
    rt.scenes().load("Configured");
    // Frames have to run before the checks, because the raycasts below ask the physics world and
    // not just the components.
    rt.frame(0.02f);
    rt.frame(0.02f);

    SceneObject* crate = rt.find("Crate");
    ASSERT_NE(crate, nullptr);
    const auto* body = crate->getComponent<Rigidbody>();
    EXPECT_EQ(body->mass, 3);
    EXPECT_EQ(body->drag, 0.5f);
    EXPECT_EQ(body->angularDrag, 0.2f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FALSE(body->isKinematic);
    // The frozen axes are checked in both directions: the two that must be set, and two neighbours
    // that must stay clear, so a loader that froze everything would fail.
    EXPECT_TRUE(body->freezeRotationY && body->freezePositionX);
    EXPECT_FALSE(body->freezeRotationX || body->freezePositionY);
    EXPECT_EQ(body->centerOfMass, Vec3(0, -0.1f, 0));
    EXPECT_FALSE(body->automaticCenterOfMass);
    EXPECT_EQ(body->interpolation, RigidbodyInterpolation::Interpolate);
    // The local centre of mass is 0.1 below the origin, so 1.9 fits a crate still at height 2
    // after both frames. Gravity is off for this body, which keeps it from falling in the
    // meantime.
    EXPECT_NEAR(body->worldCenterOfMass().y, 1.9f, 1e-4f);

    const auto* box = crate->getComponent<BoxCollider>();
    EXPECT_EQ(box->center, Vec3(0, 0.5f, 0));
    EXPECT_EQ(box->size, Vec3(2, 1, 2));
    EXPECT_EQ(box->attachedRigidbody(), body);

    const auto* hinge = crate->getComponent<HingeJoint>();
    // The link is compared by address: it must resolve to the very Rigidbody on the other object,
    // not to a copy with equal fields.
    EXPECT_EQ(hinge->connectedBody.get(), rt.find("Anchor")->getComponent<Rigidbody>());
    EXPECT_EQ(hinge->anchor, Vec3(0, 1, 0));
    EXPECT_EQ(hinge->axis, Vec3(0, 0, 1));
    EXPECT_EQ(hinge->breakForce, 5000);
    EXPECT_TRUE(hinge->useLimits && hinge->enableCollision);
    EXPECT_EQ(hinge->minAngle, -30);
    EXPECT_EQ(hinge->maxAngle, 45);

    EXPECT_TRUE(rt.find("Anchor")->getComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(rt.find("Anchor")->getComponent<SphereCollider>()->isTrigger);
    const auto* pill = rt.find("Pill")->getComponent<CapsuleCollider>();
    EXPECT_EQ(pill->radius, 0.3f);
    EXPECT_EQ(pill->height, 1.5f);
    EXPECT_EQ(pill->direction, CapsuleDirection::Z);
    // The cone is present with its mesh name although it is disabled, so a disabled component is
    // still created and filled.
    const auto* cone = rt.find("Cone")->getComponent<MeshCollider>();
    EXPECT_EQ(cone->mesh, "cone");
    EXPECT_FALSE(cone->enabled());
    // A disabled collider is not in the world.
    EXPECT_FALSE(Physics::raycast({-5, 5, 0}, {0, -1, 0}));
    // The same downward ray on the other side, at x = 5, does hit something. This shows that the
    // miss at x = -5 comes from the disabled collider and not from an empty world.
    EXPECT_TRUE(Physics::raycast({5, 5, 0}, {0, -1, 0}));

    const auto* wheel = rt.find("Wheel")->getComponent<WheelCollider>();
    EXPECT_EQ(wheel->center, Vec3(0, 0.1f, 0));
    EXPECT_EQ(wheel->radius, 0.4f);
    EXPECT_EQ(wheel->suspensionDistance, 0.2f);
    // The spring is a nested object in the component, compared as a whole, so one wrong member
    // fails the check.
    EXPECT_EQ(wheel->suspensionSpring, (JointSpring{20000, 2000, 0.3f}));
    EXPECT_EQ(wheel->mass, 15);
    EXPECT_EQ(wheel->forwardFriction, 1.5f);
    EXPECT_EQ(wheel->sidewaysFriction, 0.8f);
    EXPECT_EQ(wheel->motorTorque, 10);
    EXPECT_EQ(wheel->brakeTorque, 5);
    EXPECT_EQ(wheel->steerAngle, 12);
}

TEST(PhysicsSceneFile, AnUnknownSpringFieldIsAnErrorNamingIt) {
    TemplateLibrary templates(PRECINCT_FIXTURES_DIR "/physics");
    SceneLoader loader(templates);
    const LoadResult result = loader.loadScene("BadSpring");
    // This must stop the test on failure, because the next lines index the first error.
    ASSERT_FALSE(result.ok());
    // The message has to name both the outer field and the unknown member inside it.
    EXPECT_NE(result.errors[0].find("suspensionSpring"), std::string::npos) << result.errors[0];
    EXPECT_NE(result.errors[0].find("stiffness"), std::string::npos) << result.errors[0];
}

} // namespace
} // namespace pr

namespace pr {
namespace {

// A body of `children` parts with `boxes` box colliders each.
std::string bodyOfBoxes(int children, int boxes) {
    std::string parts;
    for (int c = 0; c < children; ++c) {
        std::string list;
        // The comma goes before each element except the first, which keeps the list valid JSON for
        // any count, zero included.
        for (int b = 0; b < boxes; ++b) list += std::string(b ? "," : "") + "{\"type\": \"BoxCollider\"}";
        parts += std::string(c ? "," : "") + "{\"name\": \"Part\", \"components\": [" + list + "]}";
    }
    return "{\"name\": \"Hulk\", \"components\": [{\"type\": \"Rigidbody\"}], \"children\": [" + parts + "]}";
}

TEST(PhysicsSceneFile, ATemplateWithMoreCollidersThanCanRunIsRefusedNamingTheFile) {
    TemplateLibrary templates(PRECINCT_FIXTURES_DIR "/physics");
    SceneLoader loader(templates);
    // All the colliders sit on one part. 20001 is also above the 4096 allowed in a file, yet just
    // one error may come back, and it must be the one about a single object.
    const LoadResult one = loader.parseTemplate(bodyOfBoxes(1, 20001), "templates/hulk.json");
    ASSERT_EQ(one.errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(one.errors[0].rfind("templates/hulk.json:1: Hulk/Part: components: 20001 on one object", 0), 0u) << one.errors[0];

    // 65 parts of 64 boxes make 4160 colliders, while 64 parts would make exactly 4096. No part is
    // large by itself, so this reaches the limit for the whole file.
    const LoadResult spread = loader.parseTemplate(bodyOfBoxes(65, 64), "templates/hulk.json");
    ASSERT_EQ(spread.errors.size(), 1u);
    EXPECT_NE(spread.errors[0].find("templates/hulk.json:1: Hulk/Part: the file holds more than 4096 colliders"), std::string::npos)
        << spread.errors[0];
    // A refused template hands over no partial tree.
    EXPECT_TRUE(spread.roots.empty());
}

} // namespace
} // namespace pr
