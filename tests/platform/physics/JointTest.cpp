/*
 * Steps bodies held by a HingeJoint and checks that the hinge keeps its anchor point in place,
 * links two bodies, breaks under load and lets go when the connected body is destroyed. Anchors
 * are given in the local space of the body that owns the joint. With no connectedBody, the hinge
 * holds that point where it stands in the world.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/HingeJoint.h"

#include <gtest/gtest.h>

namespace pr::test {
namespace {

// Hears the break through the registered operation.
class BreakListener : public Component {
public:
    static inline float heardForce = -1;
    void onJointBreak(float force) { heardForce = force; }
};
// onJointBreak overrides nothing and is found by this registered name, so the string must stay the
// same as the one the joint calls.
PR_COMPONENT(BreakListener) { t.method("onJointBreak", &BreakListener::onJointBreak); }

TEST(HingeJoint, HoldsABodySwingingAboutItsAnchor) {
    PhysicsScene s;
    // A door swinging on a vertical hinge at its left edge, pushed once.
    SceneObject* door = s.box("Door", {0.5f, 1, 0}, {1, 2, 0.1f});
    auto* hinge = door->addComponent<HingeJoint>();
    // Half the door's width to the left of its centre at x = 0.5, so the hinge line stands at x =
    // 0.
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 1, 0};
    s.step();
    // The push lands on the free edge, 1 m from the hinge line, where it turns the door.
    door->getComponent<Rigidbody>()->addForceAtPosition({0, 0, 5}, {1, 1, 0}, ForceMode::Impulse);
    s.step(50);
    const Vec3 hingePoint = door->transform().transformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(glm::length(hingePoint - Vec3(0, 1, 0)), 0, 0.05f);  // held up against gravity
    EXPECT_GT(std::abs(hinge->angle()), 20);
}

TEST(HingeJoint, ConnectsTwoBodiesIntoAChain) {
    PhysicsScene s;
    SceneObject* top = s.box("Top", {0, 5, 0}, {0.2f, 1, 0.2f});
    top->addComponent<HingeJoint>()->anchor = {0, 0.5f, 0};
    SceneObject* bottom = s.box("Bottom", {0, 4, 0}, {0.2f, 1, 0.2f});
    auto* link = bottom->addComponent<HingeJoint>();
    // This is world height 4.5, the lower end of the top box, so both bodies meet at one point.
    link->anchor = {0, 0.5f, 0};
    link->connectedBody = top->getComponent<Rigidbody>();
    s.step(100);
    EXPECT_NEAR(bottom->transform().position().y, 4, 0.05f);
    EXPECT_NEAR(glm::distance(bottom->transform().transformPoint({0, 0.5f, 0}), top->transform().transformPoint({0, -0.5f, 0})), 0,
                0.02f);
}

TEST(HingeJoint, TinyBreakForceBreaksInTheFirstStepUnderGravity) {
    PhysicsScene s;
    SceneObject* lamp = s.box("Lamp", {0, 5, 0}, Vec3(0.5f));
    lamp->addComponent<BreakListener>();
    auto* hinge = lamp->addComponent<HingeJoint>();
    hinge->anchor = {0, 0.5f, 0};
    hinge->breakForce = 0.001f;
    // The value is static and would otherwise keep what an earlier break left there.
    BreakListener::heardForce = -1;
    s.step();
    // The listener is given the limit that was exceeded, not the load: a weight of about 9.81 N is
    // far above 0.001.
    EXPECT_EQ(BreakListener::heardForce, 0.001f);
    EXPECT_EQ(lamp->getComponent<HingeJoint>(), nullptr);  // removed at the end of that frame
    s.step(24);
    // 25 steps of free fall from the start: 5 - g (0.5 s)^2 / 2.
    EXPECT_NEAR(lamp->transform().position().y, 5 - 9.81f * 0.25f / 2, 0.1f);
}

TEST(HingeJoint, DestroyingTheConnectedBodyDropsTheConstraint) {
    PhysicsScene s;
    SceneObject* anchorBody = s.box("Anchor", {0, 5, 0}, Vec3(0.5f));
    // A kinematic body does not sag under the weight hanging from it.
    anchorBody->getComponent<Rigidbody>()->isKinematic = true;
    SceneObject* weight = s.box("Weight", {0, 4, 0}, Vec3(0.5f));
    auto* hinge = weight->addComponent<HingeJoint>();
    // One unit above the weight's centre at y = 4, which is the centre of the anchor body.
    hinge->anchor = {0, 1, 0};
    hinge->connectedBody = anchorBody->getComponent<Rigidbody>();
    s.step(10);
    EXPECT_NEAR(weight->transform().position().y, 4, 0.02f);
    s.rt.destroy(anchorBody);
    s.step(25);
    // Half a second of free fall is about 1.2 m, so a released weight ends near 2.8.
    EXPECT_LT(weight->transform().position().y, 3.0f);
}

} // namespace
} // namespace pr::test
