/*
 * Drives bodies through the Rigidbody interface and compares their motion with values worked out
 * by hand. Most tests follow one path: build a scene, set the body's fields, step once so that the
 * simulation takes them over, then push or move the body and step again. Unless a test changes it,
 * a body has mass 1, so impulses and speeds have the same numbers. Gravity is a global setting,
 * and the test that changes it puts it back.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace pr::test {
namespace {

TEST(Rigidbody, DroppedBoxLandsOnTheFloorAndComesToRest) {
    PhysicsScene s;
    s.floor();
    SceneObject* box = s.box("Box", {0, 3, 0}, Vec3(1));
    // Half a second of falling covers about 1.2 m, which leaves the box near y = 1.8, still in the
    // air.
    s.step(25);
    EXPECT_LT(box->transform().position().y, 2.5f);  // falling
    // Four more seconds leave time to land, lose the last motion and fall asleep.
    s.step(200);
    auto* body = box->getComponent<Rigidbody>();
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_TRUE(body->isSleeping());
}

TEST(Rigidbody, TransformScaleSizesTheCollider) {
    PhysicsScene s;
    s.floor();
    SceneObject* box = s.box("Big", {0, 3, 0}, Vec3(1));
    box->transform().setLocalScale(Vec3(2));
    s.step(150);
    // The collider's size of 1 is doubled by the scale, so the box rests with its centre 1 above
    // the floor instead of 0.5.
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f);
}

TEST(Rigidbody, ForceModesChangeVelocityByTheirRules) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 2, push of 10 along x
    };
    // Force and Acceleration act over the step of 0.02 s, while the other two act at once. Force
    // and Impulse are divided by the mass of 2. The speeds are 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        SceneObject* o = s.box("Box", {0, 5, 0}, Vec3(1), 2);
        auto* body = o->getComponent<Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0;
        s.step();  // settings applied
        body->addForce({10, 0, 0}, c.mode);
        s.step();
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
        // addForce acts at the centre of mass, so it must not turn the body.
        EXPECT_NEAR(glm::length(body->angularVelocity()), 0, 1e-4f);
    }
}

TEST(Rigidbody, ForceOffTheCentreSpinsTheBody) {
    PhysicsScene s;
    SceneObject* o = s.box("Box", {0, 5, 0}, Vec3(1));
    auto* body = o->getComponent<Rigidbody>();
    body->useGravity = false;
    s.step();
    // The point is 0.5 to the right of the centre. The turning impulse is (0.5, 0, 0) x (0, 0, 1)
    // = (0, -0.5, 0), and with a unit cube's inertia of 1/6 that is about -3 rad/s.
    body->addForceAtPosition({0, 0, 1}, {0.5f, 5, 0}, ForceMode::Impulse);
    body->addRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    s.step();
    // The impulse and the velocity change give 1 m/s each. The body had not turned when they were
    // applied, so its own z axis was still the world's.
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-3f);
    EXPECT_LT(body->angularVelocity().y, -0.5f);  // pushed forward at +x: turns left about y
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesOthers) {
    PhysicsScene s;
    s.floor();
    SceneObject* pusher = s.box("Pusher", {-3, 0.5f, 0}, Vec3(1), 10);
    pusher->getComponent<Rigidbody>()->isKinematic = true;
    SceneObject* crate = s.box("Crate", {0, 0.5f, 0}, Vec3(1));
    s.step(10);
    // 100 moves of 0.04 take the pusher from -3 to 1. Its front face then stands at 1.5, so the
    // crate, half a unit deep from its centre, must be pushed past that.
    for (int i = 0; i < 100; ++i) {
        pusher->transform().translate({0.04f, 0, 0}, Space::World);
        s.step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f);  // no gravity on a kinematic body
    EXPECT_GT(crate->transform().position().x, 1.5f);
}

TEST(Rigidbody, GameCodeMovingADynamicBodyTeleportsIt) {
    PhysicsScene s;
    SceneObject* o = s.box("Box", {0, 0, 0}, Vec3(1));
    o->getComponent<Rigidbody>()->useGravity = false;
    s.step();
    // Writing the transform between steps moves the body itself. Without that, the next step would
    // write the old simulated pose back over it.
    o->transform().setPosition({5, 6, 7});
    s.step();
    EXPECT_NEAR(glm::length(o->transform().position() - Vec3(5, 6, 7)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(o->getComponent<Rigidbody>()->worldCenterOfMass() - Vec3(5, 6, 7)), 0, 1e-4f);
}

TEST(Rigidbody, FrozenAxesHoldAgainstGravityAndSpin) {
    PhysicsScene s;
    SceneObject* o = s.box("Box", {0, 5, 0}, Vec3(1));
    auto* body = o->getComponent<Rigidbody>();
    body->freezePositionY = true;
    body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
    s.step();
    // The point is off the centre in both x and y, so this push would spin the body if its
    // rotation were free. At about 5 m/s, 20 steps carry it up to 2 m along z.
    body->addForceAtPosition({0, 0, 5}, {0.5f, 5.5f, 0}, ForceMode::Impulse);
    s.step(20);
    EXPECT_NEAR(o->transform().position().y, 5.0f, 1e-4f);
    EXPECT_GT(o->transform().position().z, 1.0f);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0, 1e-5f);
}

TEST(Rigidbody, ExplosionPushesBodiesInsideItsRadiusAndLiftsThem) {
    PhysicsScene s;
    // With gravity off, the velocities read below come from the explosion alone.
    Physics::gravity = Vec3(0);
    SceneObject* near = s.box("Near", {2, 0, 0}, Vec3(1));
    // At 6 m this body is beyond the radius of 5 and must stay untouched.
    SceneObject* far = s.box("Far", {6, 0, 0}, Vec3(1));
    SceneObject* close = s.box("Close", {-1, 0, 0}, Vec3(1));
    s.step();
    for (SceneObject* o : {near, far, close})
        o->getComponent<Rigidbody>()->addExplosionForce(100, {0, 0, 0}, 5, 1, ForceMode::Impulse);
    // No step is needed: an impulse shows in the velocity at once.
    const Vec3 vNear = near->getComponent<Rigidbody>()->velocity();
    const Vec3 vClose = close->getComponent<Rigidbody>()->velocity();
    // Restored before the checks, so that later tests fall as usual.
    Physics::gravity = Vec3(0, -9.81f, 0);
    EXPECT_GT(vNear.x, 0);
    EXPECT_GT(vNear.y, 0);  // the lowered centre lifts
    EXPECT_LT(vClose.x, 0);
    // Strength falls linearly: 100 * (1 - 2/5) = 60 at 2 m, 80 at 1 m.
    EXPECT_NEAR(glm::length(vNear), 60, 0.1f);
    // Lowering the centre changes only the direction of the push. The distance is still taken to
    // the given point; measured to the lowered one, the near body would be 2.24 m away and get
    // about 55 instead of 60.
    EXPECT_NEAR(glm::length(vClose), 80, 0.1f);
    EXPECT_EQ(far->getComponent<Rigidbody>()->velocity(), Vec3(0));
}

TEST(Rigidbody, SleepingBodyStaysUntilWokenOrPushed) {
    PhysicsScene s;
    SceneObject* o = s.box("Box", {0, 5, 0}, Vec3(1));
    auto* body = o->getComponent<Rigidbody>();
    s.step();
    body->sleep();
    // An awake body would drop about 0.2 m in these ten steps.
    s.step(10);
    EXPECT_TRUE(body->isSleeping());
    EXPECT_NEAR(o->transform().position().y, 5.0f, 0.01f);
    body->wakeUp();
    s.step(10);
    EXPECT_FALSE(body->isSleeping());
    EXPECT_LT(o->transform().position().y, 4.9f);
    body->sleep();
    body->addForce({0, 100, 0}, ForceMode::Impulse);
    // A force wakes the body within the call, before the next step.
    EXPECT_FALSE(body->isSleeping());
}

TEST(Rigidbody, TimeScaleZeroStopsTheWorld) {
    PhysicsScene s;
    SceneObject* o = s.box("Box", {0, 5, 0}, Vec3(1));
    s.step(5);
    const float y = o->transform().position().y;
    s.rt.clock().setTimeScale(0);
    s.step(20);
    // Exact equality is right here: at time scale 0 no fixed step runs, so nothing writes to the
    // transform.
    EXPECT_EQ(o->transform().position().y, y);
}

TEST(Rigidbody, ChildCollidersFormOneCompoundBody) {
    PhysicsScene s;
    s.floor();
    // A dumbbell: two boxes under one body, the centre of mass between them.
    SceneObject* root = s.rt.createObject("Dumbbell");
    root->transform().setPosition({0, 3, 0});
    // Mass 0 leaves both boxes without a body of their own, so they become shapes of the Rigidbody
    // added to the root.
    s.box("Left", {-1, 3, 0}, Vec3(0.5f), 0, root);
    s.box("Right", {1, 3, 0}, Vec3(0.5f), 0, root);
    auto* body = root->addComponent<Rigidbody>();
    s.step();
    EXPECT_NEAR(body->worldCenterOfMass().x, 0, 1e-4f);
    s.step(150);
    // The boxes are 0.5 high and the root is level with their centres, so it comes to rest at
    // 0.25.
    EXPECT_NEAR(root->transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(root->find("Left")->transform().position().x, -1, 0.05f);
    EXPECT_EQ(root->find("Left")->getComponent<Collider>()->attachedRigidbody(), body);

    // Without the body the boxes are static where they stand.
    s.rt.destroy(body);
    s.step();
    EXPECT_EQ(root->find("Left")->getComponent<Collider>()->attachedRigidbody(), nullptr);
    SceneObject* dropped = s.box("Dropped", {1, 2, 0}, Vec3(0.5f));
    s.step(100);
    // The box lands on "Right", whose top is at 0.5, and rests at 0.5 + 0.25. Had that collider
    // gone with the body, it would lie on the floor at 0.25.
    EXPECT_NEAR(dropped->transform().position().y, 0.75f, 0.03f);
}

TEST(Rigidbody, ColliderReparentedUnderABodyMovesWithIt) {
    PhysicsScene s;
    s.floor();
    SceneObject* body = s.box("Body", {0, 3, 0}, Vec3(1));
    SceneObject* plank = s.box("Plank", {3, 3, 0}, {4, 0.2f, 1}, 0);
    s.step();
    // The plank has already been in the world as a static collider, so the new parent has to move
    // it over to the body's shape.
    plank->setParent(body);
    s.step(150);
    EXPECT_EQ(plank->getComponent<Collider>()->attachedRigidbody(), body->getComponent<Rigidbody>());
    // Left static, the plank would still be at y = 3.
    EXPECT_LT(plank->transform().position().y, 1.5f);
}

} // namespace
} // namespace pr::test
