/*
 * Drops bodies with different colliders onto a floor and reads the shape's real size from the
 * height at which the object comes to rest. The floor's top is at y = 0, so the resting height
 * equals the distance from the object's origin down to the lowest point of its shape. Later tests
 * change collider fields between two runs of steps and expect the new height, which proves that
 * the simulated shape follows the fields. Heights are compared within 0.03 to leave room for
 * contact tolerance.
 */
#include "PhysicsTestScene.h"

#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>

namespace pr::test {
namespace {

TEST(ColliderShapes, EachShapeRestsOnTheFloorAtItsSize) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> build;
        float restingHeight;
    };
    // Each height is worked out from the shape. The sphere gives 0.5 * 3 = 1.5. The raised box has
    // its underside 1 - 0.5 = 0.5 above the origin, so the origin ends at -0.5, below the floor.
    // The listed points have their lowest at y = 0, which scaling by 2 leaves at 0.
    const Case cases[] = {
        {"sphere scaled by its largest axis",
         [](SceneObject& o) {
             o.addComponent<SphereCollider>()->radius = 0.5f;
             o.transform().setLocalScale({1, 3, 1});
         },
         1.5f},
        {"capsule lying along x",
         [](SceneObject& o) {
             auto* c = o.addComponent<CapsuleCollider>();
             c->radius = 0.25f;
             c->direction = CapsuleDirection::X;
         },
         0.25f},
        {"box with its centre raised",
         [](SceneObject& o) {
             auto* b = o.addComponent<BoxCollider>();
             b->center = {0, 1, 0};
         },
         -0.5f},
        {"hull of a standing cylinder", [](SceneObject& o) { o.addComponent<MeshCollider>()->mesh = "cylinder"; }, 1.0f},
        {"hull of a cone", [](SceneObject& o) { o.addComponent<MeshCollider>()->mesh = "cone"; }, 0.5f},
        {"hull of listed points, scaled",
         [](SceneObject& o) {
             o.addComponent<MeshCollider>()->points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
             o.transform().setLocalScale(Vec3(2));
         },
         0.0f},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps the earlier shapes out of the way.
        PhysicsScene s;
        s.floor();
        SceneObject* o = s.rt.createObject(c.what);
        o->transform().setPosition({0, 3, 0});
        c.build(*o);
        auto* body = o->addComponent<Rigidbody>();
        // Without this a cone or a lopsided hull could tip over, and the height would no longer
        // measure the side that faces down.
        body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
        s.step(150);
        EXPECT_NEAR(o->transform().position().y, c.restingHeight, 0.03f) << c.what;
    }
}

TEST(ColliderShapes, AnUnknownMeshIsReportedAndStandsInAsAUnitBox) {
    PhysicsScene s;
    s.floor();
    SceneObject* o = s.rt.createObject("Teapot");
    o->transform().setPosition({0, 3, 0});
    o->addComponent<MeshCollider>()->mesh = "teapot";
    o->addComponent<Rigidbody>();
    std::vector<std::string> errors;
    // The sink captures a local vector by reference, so the old sink must be put back before the
    // function can return. That is why the restore comes ahead of the first ASSERT.
    LogSink old = setLogSink([&](LogLevel level, const std::string& t) {
        if (level == LogLevel::Error) errors.push_back(t);
    });
    s.step(150);
    setLogSink(old);
    // One report in 150 steps: the unknown name is not logged again on each step.
    ASSERT_EQ(errors.size(), 1u);
    // The capitalised name is the object and the lower-case one the mesh, and the message must
    // hold both.
    EXPECT_NE(errors[0].find("Teapot"), std::string::npos);
    EXPECT_NE(errors[0].find("teapot"), std::string::npos);
    // Half the height of a unit box.
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.03f);
}

TEST(ColliderShapes, ChangingAFieldRebuildsTheShape) {
    PhysicsScene s;
    s.floor();
    SceneObject* o = s.box("Box", {0, 3, 0}, Vec3(1));
    s.step(150);
    // The box is resting at 0.5 when it grows to 3, so its new underside starts 1 below the floor
    // top. The solver has to push it up to 1.5.
    o->getComponent<BoxCollider>()->size = Vec3(3);
    s.step(150);
    EXPECT_NEAR(o->transform().position().y, 1.5f, 0.03f);
}

// A collider of its own kind, made only of a shape description: a flat
// slab whose thickness game code sets, lying on its side when asked.
class Slab : public Collider {
public:
    float thickness = 0.2f;
    bool onEdge = false;
    // The base class works from this description alone. Thickness is the full height of the box
    // but twice the radius of the capsule, so both forms rest at thickness / 2.
    ColliderShape shape() const override {
        return onEdge ? ColliderShape::capsule(thickness / 2, 2, 0) : ColliderShape::box({2, thickness, 2});
    }
};

TEST(ColliderShapes, ANewColliderOnlyDescribesItsShapeAndFollowsItsChanges) {
    PhysicsScene s;
    s.floor();
    SceneObject* o = s.rt.createObject("Slab");
    o->transform().setPosition({0, 2, 0});
    auto* slab = o->addComponent<Slab>();
    auto* body = o->addComponent<Rigidbody>();
    body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
    s.step(100);
    EXPECT_NEAR(o->transform().position().y, 0.1f, 0.03f);
    slab->thickness = 1;
    s.step(100);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.03f);
    // Both fields change before the next step, switching the kind of shape as well as its size: a
    // radius of 0.6 / 2 gives the expected 0.3.
    slab->onEdge = true;
    slab->thickness = 0.6f;
    s.step(100);
    EXPECT_NEAR(o->transform().position().y, 0.3f, 0.03f);
    // At x = 0.9 the ray is outside the 0.3 radius, so it can hit only if the capsule lies along
    // x. The hit must also report the Slab itself as its collider.
    ASSERT_TRUE(Physics::raycast({0.9f, 5, 0}, {0, -1, 0}).has_value());
    EXPECT_EQ(Physics::raycast({0.9f, 5, 0}, {0, -1, 0})->collider, slab);
}

} // namespace
} // namespace pr::test
