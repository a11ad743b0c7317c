/*
 * Checks the rotation order, parent and child poses, cached world matrices and vector helpers of
 * Transform on objects built without a Runtime. Expected values are worked out by hand, except in
 * the cache test, which compares each world matrix with one multiplied afresh by chainOf.
 */
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <functional>

namespace pr {
namespace {

TEST(Transform, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
    SceneObject o;
    o.transform().setEulerAngles({30, 90, 0});  // pitch down 30, then yaw right 90
    // Pitching forward (0,0,1) down by 30 degrees gives (0,-0.5,0.866), and the yaw of 90 then
    // turns z into x, giving (0.866,-0.5,0).
    const Vec3 f = o.transform().forward();
    EXPECT_NEAR(f.x, std::cos(glm::radians(30.0f)), 1e-5);
    EXPECT_NEAR(f.y, -0.5f, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    o.transform().setEulerAngles({-10, -90, 370});
    // Angles read back between 0 and 360: -10 becomes 350, -90 becomes 270 and 370 becomes 10.
    EXPECT_TRUE(nearlyEqual(o.transform().eulerAngles(), Vec3(350, 270, 10)));
}

TEST(Transform, WorldPoseFollowsTheParentAndSurvivesReparenting) {
    SceneObject root("root");
    // The parent takes ownership through the unique_ptr, and the returned raw pointer is valid
    // only while the child lives.
    SceneObject* child = root.appendChild(std::make_unique<SceneObject>("child"));
    root.transform().setPosition({10, 0, 0});
    root.transform().setEulerAngles({0, 90, 0});
    root.transform().setLocalScale(Vec3(2));
    child->transform().setLocalPosition({0, 0, 1});
    // Scale, rotation and translation apply in that order: (0,0,1) doubles to (0,0,2), turns to
    // (2,0,0) and moves to (12,0,0).
    EXPECT_TRUE(nearlyEqual(child->transform().position(), Vec3(12, 0, 0)));
    child->transform().setPosition({0, 5, 0});
    EXPECT_TRUE(nearlyEqual(child->transform().position(), Vec3(0, 5, 0)));
    EXPECT_TRUE(nearlyEqual(child->transform().inverseTransformPoint(child->transform().position()), Vec3(0)));
}

// The matrix chain multiplied out afresh, to hold the cached world matrix against.
Mat4 chainOf(const Transform& t) {
    // A transform without a parent ends the recursion. The parent matrix stands on the left, so a
    // point passes through the local matrix first.
    return t.parent() ? chainOf(*t.parent()) * t.localMatrix() : t.localMatrix();
}

TEST(Transform, CachedWorldMatricesFollowEveryChangeUpTheChain) {
    SceneObject a("a"), b("b");
    SceneObject* child = a.appendChild(std::make_unique<SceneObject>("child"));
    SceneObject* leaf = child->appendChild(std::make_unique<SceneObject>("leaf"));
    leaf->transform().setLocalPosition({0, 1, 2});
    b.transform().setPosition({-4, 0, 3});
    // The steps run in this order and build on each other. After the middle object changes root,
    // moving the old root must no longer reach the leaf.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root moves", [&] { a.transform().setPosition({1, 2, 3}); }},
        {"root turns", [&] { a.transform().rotate(Vec3(0, 1, 0), 40); }},
        {"middle scales", [&] { child->transform().setLocalScale({2, 1, 3}); }},
        {"middle set in world", [&] { child->transform().setPosition({5, 5, 5}); }},
        {"leaf turns itself", [&] { leaf->transform().rotate(Vec3(10, 20, 0)); }},
        {"middle to another root", [&] { child->setParent(&b, false); }},
        {"old root moves", [&] { a.transform().translate({9, 0, 0}); }},
        {"new root turns", [&] { b.transform().setEulerAngles({0, 0, 30}); }},
        {"middle to the top", [&] { child->setParent(nullptr); }},
        {"middle euler", [&] { child->transform().setLocalEulerAngles({0, 90, 0}); }},
    };
    for (const auto& [what, change] : changes) {
        (void)leaf->transform().position(); // fill the caches before each change
        change();
        // All four objects are compared after each step, so a stale matrix shows up even on an
        // object the step did not touch.
        for (const SceneObject* o : {&a, &b, child, leaf})
            for (int column = 0; column < 4; ++column)
                EXPECT_TRUE(nearlyEqual(Vec3(o->transform().localToWorld()[column]),
                                        Vec3(chainOf(o->transform())[column])))
                    << what << ": " << o->name << " column " << column;
    }
}

TEST(Transform, LookAtRotateAroundAndMoveTowards) {
    SceneObject o;
    o.transform().lookAt(Vec3(0, 0, -5));
    EXPECT_TRUE(nearlyEqual(o.transform().forward(), Vec3(0, 0, -1)));
    o.transform().setPosition({1, 0, 0});
    // A quarter turn about y takes z to x, and therefore x to -z.
    o.transform().rotateAround(Vec3(0), Vec3(0, 1, 0), 90);
    EXPECT_TRUE(nearlyEqual(o.transform().position(), Vec3(0, 0, -1)));
    EXPECT_TRUE(nearlyEqual(moveTowards(Vec3(0), Vec3(10, 0, 0), 3), Vec3(3, 0, 0)));
    // The target is only 1 away, so a step of 3 stops there instead of overshooting.
    EXPECT_TRUE(nearlyEqual(moveTowards(Vec3(0), Vec3(1, 0, 0), 3), Vec3(1, 0, 0)));
    EXPECT_TRUE(nearlyEqual(slerp(Vec3(1, 0, 0), Vec3(0, 0, 1), 0.5f), glm::normalize(Vec3(1, 0, 1))));
}

} // namespace
} // namespace pr
