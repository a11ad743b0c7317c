/*
 * Builds small scenes, steps them and counts the contact and trigger calls that reached the
 * components. Objects whose calls matter carry a ContactRecorder, which writes lines such as
 * "Zone: enter Ball" into a log shared by all recorders. The tests count exact lines, so the
 * object names given to the scene helpers must match the strings being counted. Later tests switch
 * off or destroy objects while they touch, some from inside a callback, and check which calls
 * still arrive.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pr::test {
namespace {

class Contacts : public ::testing::Test {
protected:
    // The log is static and outlives a test. "Zone: enter Ball" is counted by two tests, so
    // leftovers would spoil the second count.
    void SetUp() override { ContactRecorder::log.clear(); }
    PhysicsScene s;
};

TEST_F(Contacts, CollisionEnterReportsTheImpactOnceWithItsSpeed) {
    SceneObject* floor = s.floor();
    floor->addComponent<ContactRecorder>();
    // The box's bottom starts at 5.5 - 0.5 = 5 and the floor's top is at 0, which gives the 5 m
    // drop used below. The expected speed is sqrt(98.1), about 9.9 m/s.
    SceneObject* box = s.box("Box", {0, 5.5f, 0}, Vec3(1));
    auto* rec = box->addComponent<ContactRecorder>();
    // The fall takes about 1 s of these 4 s. The remaining time on the floor would show an enter
    // call that repeats while the contact lasts.
    s.step(200);

    ASSERT_EQ(rec->collisions.size(), 1u);
    EXPECT_EQ(countLog("Floor: collision Box"), 1);
    const Collision& c = rec->collisions[0];
    // Falling 5 m: sqrt(2 g h).
    const float expected = std::sqrt(2 * 9.81f * 5.0f);
    EXPECT_NEAR(glm::length(c.relativeVelocity), expected, 0.05f * expected);
    EXPECT_GT(c.relativeVelocity.y, 0);  // the floor comes up at the box
    EXPECT_EQ(c.object, floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.collider, floor->getComponent<Collider>());
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        // Seen from the box, the contact normal points up, out of the floor and towards the
        // receiver.
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_EQ(p.thisCollider, box->getComponent<Collider>());
    }
}

TEST_F(Contacts, TriggerReportsEnterAndExitOnceEach) {
    // Mass 0 gives the zone no Rigidbody. It spans y from -1 to 1, so a ball of radius 0.25
    // touches it from 1.25 down to -1.25.
    SceneObject* zone = s.box("Zone", {0, 0, 0}, Vec3(2), 0);
    zone->getComponent<BoxCollider>()->isTrigger = true;
    zone->addComponent<ContactRecorder>();
    SceneObject* ball = s.ball("Ball", {0, 4, 0}, 0.25f);
    ball->addComponent<ContactRecorder>();
    s.step(100);  // falls through the zone and on

    EXPECT_LT(ball->transform().position().y, -3);  // a trigger does not stop it
    EXPECT_EQ(countLog("Zone: enter Ball"), 1);
    EXPECT_EQ(countLog("Zone: exit Ball"), 1);
    EXPECT_EQ(countLog("Ball: enter Zone"), 1);
    EXPECT_EQ(countLog("Ball: exit Zone"), 1);
    // Four lines in total rule out a collision call beside the trigger calls.
    EXPECT_EQ(ContactRecorder::log.size(), 4u);
}

TEST_F(Contacts, KinematicTriggerMovedOverStaticCollidersReports) {
    s.box("Post", {3, 0, 0}, Vec3(1), 0)->addComponent<ContactRecorder>();
    SceneObject* sensor = s.box("Sensor", {0, 0, 0}, Vec3(1));
    sensor->getComponent<BoxCollider>()->isTrigger = true;
    sensor->getComponent<Rigidbody>()->isKinematic = true;
    // The sensor moves 0.1 per step, far less than its width, so some steps end in overlap. It
    // meets the post at x = 2, leaves it at x = 4 and stops at 6.
    for (int i = 0; i < 60; ++i) {
        sensor->transform().translate({0.1f, 0, 0}, Space::World);
        s.step();
    }
    EXPECT_EQ(countLog("Post: enter Sensor"), 1);
    EXPECT_EQ(countLog("Post: exit Sensor"), 1);
}

TEST_F(Contacts, StaticCollidersOverlappingHearNothing) {
    s.box("A", {0, 0, 0}, Vec3(1), 0)->addComponent<ContactRecorder>();
    // B covers x from 0 to 1 and A from -0.5 to 0.5, so they do overlap. With no Rigidbody on
    // either side, no call is due even though B is a trigger.
    SceneObject* b = s.box("B", {0.5f, 0, 0}, Vec3(1), 0);
    b->getComponent<BoxCollider>()->isTrigger = true;
    b->addComponent<ContactRecorder>();
    s.step(5);
    EXPECT_TRUE(ContactRecorder::log.empty());
}

TEST_F(Contacts, ChildColliderCallsReachItsObjectAndTheBody) {
    s.floor();
    SceneObject* car = s.rt.createObject("Car");
    car->transform().setPosition({0, 2, 0});
    car->addComponent<ContactRecorder>();
    // The bumper has mass 0 and so no body of its own; its collider belongs to the Rigidbody added
    // to the car below. One contact is then heard twice, by the collider's object and by the
    // body's object.
    SceneObject* bumper = s.box("Bumper", {0, 2, 0}, Vec3(1), 0, car);
    bumper->addComponent<ContactRecorder>();
    car->addComponent<Rigidbody>();
    s.step(100);
    EXPECT_EQ(countLog("Car: collision Floor"), 1);
    EXPECT_EQ(countLog("Bumper: collision Floor"), 1);
    EXPECT_EQ(countLog("Floor: collision Bumper"), 0);  // the floor has no recorder
}

TEST_F(Contacts, DeactivatingAnObjectInsideATriggerDeliversTheExit) {
    SceneObject* zone = s.box("Zone", {0, 0, 0}, Vec3(4), 0);
    zone->getComponent<BoxCollider>()->isTrigger = true;
    zone->addComponent<ContactRecorder>();
    SceneObject* ball = s.ball("Ball", {0, 0, 0}, 0.25f);
    // Without gravity the ball stays at the centre of the zone, so the exit can only come from
    // deactivating it.
    ball->getComponent<Rigidbody>()->useGravity = false;
    s.step(3);
    ASSERT_EQ(countLog("Zone: enter Ball"), 1);
    ball->setActive(false);
    // No step runs in between: the exit has to be delivered within setActive itself.
    EXPECT_EQ(countLog("Zone: exit Ball"), 1);
    ball->setActive(true);
    s.step(3);
    // The count is cumulative. Coming back inside the zone is a new enter, not a continuation of
    // the old overlap.
    EXPECT_EQ(countLog("Zone: enter Ball"), 2);
}

// Counts calls and fails loudly if one arrives after it was destroyed.
class Mortal : public ContactRecorder {
public:
    // Static, so the count can still be read once the components are gone.
    static inline int callsAfterDeath = 0;
    bool dead = false;
    void onDestroy() override { dead = true; }
    void onCollisionEnter(const Collision& c) override {
        if (dead) ++callsAfterDeath;
        // Passing the call on keeps the log complete, so the same objects can be counted by line
        // as well.
        ContactRecorder::onCollisionEnter(c);
    }
    void onTriggerExit(Collider& other) override {
        if (dead) ++callsAfterDeath;
        ContactRecorder::onTriggerExit(other);
    }
};

TEST_F(Contacts, RemovingAnObjectInContactDeliversNothingToItsDestroyedComponents) {
    s.floor()->addComponent<ContactRecorder>();
    SceneObject* zone = s.box("Zone", {0, 0.5f, 0}, Vec3(3), 0);
    zone->getComponent<BoxCollider>()->isTrigger = true;
    zone->addComponent<ContactRecorder>();
    // A body with a child collider, resting on the floor inside the zone.
    SceneObject* crate = s.box("Crate", {0, 0.5f, 0}, Vec3(1));
    crate->addComponent<Mortal>();
    // The lid fills y from 1.0 to 1.2, right on top of the crate. It is a second collider on the
    // crate's body, so the zone reports two enters and owes two exits.
    s.box("Lid", {0, 1.1f, 0}, Vec3(1, 0.2f, 1), 0, crate)->addComponent<Mortal>();
    s.step(20);
    ASSERT_EQ(countLog("Zone: enter Crate"), 1);
    ASSERT_EQ(countLog("Zone: enter Lid"), 1);

    s.rt.destroy(crate);
    s.step(20);
    EXPECT_EQ(Mortal::callsAfterDeath, 0);
    EXPECT_EQ(countLog("Zone: exit Crate"), 1);
    EXPECT_EQ(countLog("Zone: exit Lid"), 1);
    // The floor and the zone still overlap, but both are static and so do not count as a touching
    // pair.
    EXPECT_EQ(PhysicsWorld::of(s.rt).touchingPairs(), 0u);
}

TEST_F(Contacts, ACallbackThatDestroysItsOwnObjectIsSafe) {
    // A bottle that breaks on impact, destroying itself from inside the call.
    class Bottle : public Component {
    public:
        void onCollisionEnter(const Collision&) override {
            // This takes the object out of the world while contact calls are being delivered, so
            // the delivery has to cope with colliders that leave halfway through.
            object().setActive(false);
            Runtime::current()->destroy(&object());
        }
    };
    s.floor();
    // Bottles 0.3 wide stand 0.5 apart and do not touch each other. Each starts 1 m higher than
    // the last, so they break in different steps; the highest lands after about 1.1 s of the 3 s
    // run.
    for (int i = 0; i < 5; ++i) s.box("Bottle" + std::to_string(i), {i * 0.5f, 2.0f + i, 0}, Vec3(0.3f))->addComponent<Bottle>();
    s.step(150);
    EXPECT_EQ(s.rt.find("Bottle0"), nullptr);
    EXPECT_EQ(s.rt.find("Bottle4"), nullptr);
}

} // namespace
} // namespace pr::test
