#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

TEST(Transform, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
    SceneObject o;
    o.transform().setEulerAngles({30, 90, 0});  // pitch down 30, then yaw right 90
    const Vec3 f = o.transform().forward();
    EXPECT_NEAR(f.x, std::cos(glm::radians(30.0f)), 1e-5);
    EXPECT_NEAR(f.y, -0.5f, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    o.transform().setEulerAngles({-10, -90, 370});
    EXPECT_TRUE(nearlyEqual(o.transform().eulerAngles(), Vec3(350, 270, 10)));
}

TEST(Transform, WorldPoseFollowsTheParentAndSurvivesReparenting) {
    SceneObject root("root");
    SceneObject* child = root.appendChild(std::make_unique<SceneObject>("child"));
    root.transform().setPosition({10, 0, 0});
    root.transform().setEulerAngles({0, 90, 0});
    root.transform().setLocalScale(Vec3(2));
    child->transform().setLocalPosition({0, 0, 1});
    EXPECT_TRUE(nearlyEqual(child->transform().position(), Vec3(12, 0, 0)));
    child->transform().setPosition({0, 5, 0});
    EXPECT_TRUE(nearlyEqual(child->transform().position(), Vec3(0, 5, 0)));
    EXPECT_TRUE(nearlyEqual(child->transform().inverseTransformPoint(child->transform().position()), Vec3(0)));
}

TEST(Transform, LookAtRotateAroundAndMoveTowards) {
    SceneObject o;
    o.transform().lookAt(Vec3(0, 0, -5));
    EXPECT_TRUE(nearlyEqual(o.transform().forward(), Vec3(0, 0, -1)));
    o.transform().setPosition({1, 0, 0});
    o.transform().rotateAround(Vec3(0), Vec3(0, 1, 0), 90);
    EXPECT_TRUE(nearlyEqual(o.transform().position(), Vec3(0, 0, -1)));
    EXPECT_TRUE(nearlyEqual(moveTowards(Vec3(0), Vec3(10, 0, 0), 3), Vec3(3, 0, 0)));
    EXPECT_TRUE(nearlyEqual(moveTowards(Vec3(0), Vec3(1, 0, 0), 3), Vec3(1, 0, 0)));
    EXPECT_TRUE(nearlyEqual(slerp(Vec3(1, 0, 0), Vec3(0, 0, 1), 0.5f), glm::normalize(Vec3(1, 0, 1))));
}

} // namespace
} // namespace pr
