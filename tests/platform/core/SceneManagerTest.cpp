/*
 * Checks how scenes are loaded, added, replaced and unloaded, and how broken scene text is
 * refused. The fixture tests queue requests on the scene manager, step frames to have them
 * applied, and then read the returned operation and the scene list. The later tests skip the
 * Runtime and give JSON text directly to a SceneLoader, which returns either root objects or error
 * messages. Log output is diverted into a vector so that reported errors can be inspected.
 */
#include "Recorder.h"

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

constexpr float kStep = 0.02f;

class SceneManagerTest : public ::testing::Test {
protected:
    Runtime rt{PRECINCT_FIXTURES_DIR "/core"};
    std::vector<std::string> errors;
    LogSink oldSink;
    void SetUp() override {
        ASSERT_TRUE(rt.scenes().loadBuildList());
        oldSink = setLogSink([this](LogLevel, const std::string& m) { errors.push_back(m); });
    }
    // The sink captures this fixture, so it must be replaced before the fixture goes away or later
    // log calls would reach a dead object.
    void TearDown() override { setLogSink(oldSink); }
};

TEST_F(SceneManagerTest, AsyncLoadClimbsToPointNineHoldsAtTheGateThenCompletes) {
    auto op = rt.scenes().loadAsync("Scene/Other");
    // The gate is closed before the first frame, so the load cannot complete before the test has
    // seen it waiting.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0);
    rt.frame(kStep);
    EXPECT_GT(op->progress, 0);
    EXPECT_LT(op->progress, 0.9f);
    for (int i = 0; i < 5; ++i) rt.frame(kStep);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    // While the gate holds, no scene has been added, although loading has reached 0.9.
    EXPECT_EQ(rt.scenes().sceneCount(), 0);
    op->allowSceneActivation = true;
    rt.frame(kStep);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Other");
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsKeptAliveObjects) {
    rt.scenes().load("Level");
    rt.frame(kStep);
    rt.scenes().load(1, LoadMode::Additive);  // "Other" by build index
    rt.frame(kStep);
    EXPECT_EQ(rt.scenes().sceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(rt.scenes().activeSceneName(), "Level");
    rt.keepAlive(rt.find("LevelRoot"));
    rt.scenes().load("Lifecycle");
    rt.frame(kStep);
    EXPECT_EQ(rt.scenes().sceneCount(), 1);  // the kept-alive scene is not counted
    EXPECT_NE(rt.find("LevelRoot"), nullptr);
    EXPECT_EQ(rt.find("OtherRoot"), nullptr);
    EXPECT_GE(indexOf("destroy other"), 0);
}

TEST_F(SceneManagerTest, UnloadByPositionThenLoadAdditivelyKeepsTheOrder) {
    rt.scenes().load("Level");
    rt.frame(kStep);
    rt.scenes().load("Other", LoadMode::Additive);
    rt.frame(kStep);
    // Position 1 is "Other". The unload and the following load are both pending until the next
    // frame, which carries out both and leaves Level at 0 and Lifecycle at 1.
    auto unload = rt.scenes().unloadAsync(1);
    rt.scenes().load("Lifecycle", LoadMode::Additive);
    EXPECT_FALSE(unload->isDone);
    rt.frame(kStep);
    EXPECT_TRUE(unload->isDone);
    ASSERT_EQ(rt.scenes().sceneCount(), 2);
    EXPECT_EQ(rt.scenes().sceneAt(1)->name(), "Lifecycle");
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorAndChangesNothing) {
    rt.scenes().load("Level");
    rt.frame(kStep);
    auto op = rt.scenes().load("Nope");
    rt.frame(kStep);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Level");
    ASSERT_FALSE(errors.empty());
    // The sink stores messages of every level, so looking at the first one also requires that
    // nothing was logged before the error.
    EXPECT_NE(errors.front().find("Nope"), std::string::npos);
}

TEST_F(SceneManagerTest, SceneWithADanglingReferenceDoesNotLoadAtAll) {
    rt.scenes().load("Level");
    rt.frame(kStep);
    auto op = rt.scenes().load("BadRef");
    rt.frame(kStep);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Level");
    // The failed load must not leave single objects behind either.
    EXPECT_EQ(rt.find("X"), nullptr);
}

// Each broken file names the file, the object path and the field.
TEST(SceneLoaderErrors, EachFaultGivesItsMessageAndLoadsNothing) {
    // The text is a std::string because one row is joined together at run time. The expected part
    // is searched for within the first error, so a row may give only a piece of the message, as
    // the template rows do.
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {R"({"objects":[{"name":"P","components":[{"type":"Nonesuch"}]}]})", "f.json:1: P: unknown component \"Nonesuch\""},
        {R"({"objects":[{"name":"P","components":[{"type":"Recorder","colour":1}]}]})", "f.json:1: P: Recorder has no field \"colour\""},
        {R"({"objects":[{"name":"P","children":[{"name":"Q","components":[{"type":"Recorder","count":"x"}]}]}]})",
         "f.json:1: P/Q: Recorder.count: expected int, got string \"x\""},
        {R"({"objects":[{"name":"P","components":[{"type":"Recorder","target":"P/Gone"}]}]})",
         "f.json:1: P: Recorder.target: no object at \"P/Gone\""},
        {"{\"objects\": [ {\"name\": \"P\",, } ]}", "f.json:1: not valid JSON"},
        {R"({"objects":[{"name":"P","layer":40}]})", "f.json:1: P: layer: 40 is outside 0..31"},
        {R"({"objects":[{"name":"P","template":"missing"}]})", "unknown template \"missing\""},
        // Longer than a file name can be: the file system's refusal is no crash.
        {R"({"objects":[{"name":"P","template":")" + std::string(300, 'x') + R"("}]})", "unknown template \"xxx"},
    };
    TemplateLibrary templates(PRECINCT_FIXTURES_DIR "/core");
    SceneLoader loader(templates);
    for (const Case& c : cases) {
        // The file name serves only as a label for messages here, since the text is passed in
        // directly.
        LoadResult r = loader.parseScene(c.text, "f.json");
        // Being fatal, this stops the test before front() is called on an empty error list.
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_TRUE(r.roots.empty());
        EXPECT_NE(r.errors.front().find(c.expected), std::string::npos) << r.errors.front();
    }
}

TEST(SceneLoader, ReferencesReachIntoLaterTemplateInstances) {
    TemplateLibrary templates(PRECINCT_FIXTURES_DIR "/core");
    SceneLoader loader(templates);
    LoadResult r = loader.parseScene(
        R"({"objects":[{"name":"P","components":[{"type":"Recorder","target":"Canvas/Bar"}]},{"template":"hud"}]})", "f.json");
    // The streamed part is evaluated only on failure, so front() is not called on an empty list
    // when the scene is good.
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // P is listed before the template instance that holds its target, so paths can be resolved
    // only once all roots have been built.
    EXPECT_EQ(r.roots[0]->getComponent<Recorder>()->target.get(), r.roots[1]->find("Bar"));
}

} // namespace
} // namespace pr
