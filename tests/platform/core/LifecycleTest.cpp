/*
 * Steps a Runtime through fixture scenes and checks when components are created, enabled, started,
 * updated, disabled and destroyed. Recorder components append one string per call to a shared
 * static log, and the tests compare positions in it through indexOf, where -1 means the call has
 * not happened. Scene loads and removals are applied during rt.frame, so a frame has to pass
 * before their effect can be checked, while setActive and instantiate act at once.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

constexpr float kStep = 0.02f;

class LifecycleTest : public ::testing::Test {
protected:
    Runtime rt{PRECINCT_FIXTURES_DIR "/core"};
    void SetUp() override {
        // The log is static and outlives each fixture, so entries left by an earlier test would
        // otherwise satisfy indexOf.
        Recorder::log().clear();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // a build list.
        ASSERT_TRUE(rt.scenes().loadBuildList());
    }
    void loadLifecycle() {
        rt.scenes().load("Lifecycle");
        rt.frame(kStep);  // applied at the end of this frame
    }
};

TEST_F(LifecycleTest, CreatedAndEnabledCallsOfASceneAllPrecedeAnyStart) {
    loadLifecycle();
    rt.frame(kStep);
    const int lastEnable = std::max({indexOf("enable a"), indexOf("enable a.child"), indexOf("enable b"), indexOf("enable lid-override")});
    // The minimum is -1 as soon as one start entry is missing, so the check below requires all
    // three. Comparing the latest enable with the earliest start then covers every pair at once.
    const int firstStart = std::min({indexOf("start a"), indexOf("start a.child"), indexOf("start b")});
    ASSERT_GE(lastEnable, 0);
    ASSERT_GE(firstStart, 0);
    EXPECT_LT(lastEnable, firstStart);
    EXPECT_LT(indexOf("awake a"), indexOf("enable a"));
    EXPECT_LT(indexOf("start a"), indexOf("update a"));
    // The inactive object is not created until it is activated.
    EXPECT_EQ(indexOf("awake c"), -1);
    rt.find("B")->getComponent<Recorder>()->other->setActive(true);
    // No frame runs in between, so awake must happen inside setActive itself.
    EXPECT_GE(indexOf("awake c"), 0);
}

TEST_F(LifecycleTest, SpawnedCopyStartsBeforeItsFirstUpdate) {
    loadLifecycle();
    rt.frame(kStep);
    Recorder::log().clear();
    SceneObject* copy = rt.instantiate(*rt.find("A"));
    // From here on the copy logs under its own label, which tells its start and update apart from
    // those of the original.
    copy->getComponent<Recorder>()->label = "copy";  // fields were copied, calls already ran
    EXPECT_EQ(Recorder::log().front(), "awake a");
    rt.frame(kStep);
    EXPECT_GE(indexOf("start copy"), 0);
    EXPECT_LT(indexOf("start copy"), indexOf("update copy"));
}

TEST_F(LifecycleTest, ReferencesResolveByPathIdAndInsideTemplateCopies) {
    loadLifecycle();
    auto* b = rt.find("B")->getComponent<Recorder>();
    EXPECT_EQ(b->target.get(), rt.find("A")->find("Child"));
    EXPECT_EQ(b->other->name, "C");
    SceneObject* crate = rt.find("Crate1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->tag, "Crate");
    EXPECT_TRUE(nearlyEqual(crate->transform().position(), Vec3(1, 2, 3)));
    auto* lid = crate->find("Lid")->getComponent<Recorder>();
    EXPECT_EQ(lid->label, "lid-override");
    EXPECT_EQ(lid->target.get(), crate);  // the copy's reference points at the copy
    // A second copy shows that the inner reference is redirected for each instance, not fixed to
    // the first crate.
    SceneObject* second = rt.instantiate("crate");
    EXPECT_EQ(second->find("Lid")->getComponent<Recorder>()->target.get(), second);
}

TEST_F(LifecycleTest, RemovalTakesEffectAtTheEndOfTheFrame) {
    loadLifecycle();
    SceneObject* a = rt.find("A");
    Ref<SceneObject> ref = a;
    rt.destroy(a);
    EXPECT_EQ(rt.find("A"), a);  // still there during this frame
    EXPECT_EQ(indexOf("destroy a"), -1);
    rt.frame(kStep);
    EXPECT_EQ(rt.find("A"), nullptr);
    EXPECT_TRUE(ref.destroyed());
    EXPECT_GE(indexOf("disable a.child"), 0);
    EXPECT_GE(indexOf("destroy a.child"), 0);

    // The delay of 0.1 s is five steps of 0.02 s. B is checked after four (0.08 s) and six (0.12
    // s), so rounding at the fifth cannot decide the result.
    rt.destroy(rt.find("B"), 0.1f);
    rt.run(4, kStep);
    EXPECT_NE(rt.find("B"), nullptr);
    rt.run(2, kStep);
    EXPECT_EQ(rt.find("B"), nullptr);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    loadLifecycle();
    rt.frame(kStep);
    Recorder::log().clear();
    rt.find("A")->setActive(false);
    // Comparing the whole log also proves that the parent comes before the child and that nothing
    // else was called.
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"disable a", "disable a.child"}));
    Recorder::log().clear();
    // A is inactive now and is looked up through its scene instead of through the runtime.
    rt.scenes().sceneAt(0)->find("A")->setActive(true);
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"enable a", "enable a.child"}));
}

TEST_F(LifecycleTest, OperationsAreCalledByName) {
    loadLifecycle();
    Recorder::pings = 0;
    auto* a = rt.find("A")->getComponent<Recorder>();
    EXPECT_TRUE(a->callMethod("Ping", 3));
    EXPECT_FALSE(a->callMethod("NoSuchThing"));
    // Ping adds its argument, so 0 + 3 also shows that the unknown name changed nothing.
    EXPECT_EQ(Recorder::pings, 3);
}

} // namespace
} // namespace pr

namespace pr {
namespace {

// A particle-like component whose own field is called "lifetime".
class Shortlived : public Component {
public:
    float lifetime = 2;
};

TEST(RefTest, ReferencesSeeTheDestructionOfAComponentWithALifetimeField) {
    Runtime rt;
    rt.scenes().createScene("S");
    auto* c = rt.createObject("o")->addComponent<Shortlived>();
    // The reference is typed as Shortlived, so name lookup through it meets the float field before
    // any base member of the same name.
    Ref<Shortlived> ref = c;
    EXPECT_EQ(ref.get(), c);
    rt.destroy(&c->object());
    rt.frame(0.02f);
    EXPECT_TRUE(ref.destroyed());
    EXPECT_EQ(ref.get(), nullptr);
}

} // namespace
} // namespace pr
