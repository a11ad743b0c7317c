/*
 * Loads collision layers from JSON files, good and malformed, and then checks in a running scene
 * that ignored pairs pass through each other. The loading tests swap the log sink for one that
 * collects messages, load a file, and put the old sink back before they check anything.
 */
#include "PhysicsTestScene.h"

#include "platform/core/Log.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pr::test {
namespace {

TEST(CollisionLayers, TheShippedFileNamesTheBuiltInLayers) {
    std::vector<std::string> errors;
    LogSink old = setLogSink([&](LogLevel, const std::string& t) { errors.push_back(t); });
    const CollisionLayers layers = CollisionLayers::load(PRECINCT_CONTENT_DIR "/physics/layers.json");
    // The temporary sink holds a reference to the local errors vector, so it must be gone before
    // that vector is.
    setLogSink(old);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(layers.layerOf("Default"), 0);
    EXPECT_EQ(layers.layerOf("TransparentFX"), 1);
    EXPECT_EQ(layers.layerOf("Ignore Raycast"), 2);
    EXPECT_EQ(layers.layerOf("Water"), 4);
    EXPECT_EQ(layers.layerOf("UI"), 5);
    EXPECT_EQ(layers.layerOf(""), -1);
}

TEST(CollisionLayers, MalformedFilesAreReportedAndEverythingCollides) {
    // In order: a cut-off file, a root that is not an object, a name that is not a string, a pair
    // with one entry, an unknown layer name, and an index past the 32 bits of a layer mask.
    const char* bad[] = {
        "{ \"layers\": [\"Default\"", 
        "[1, 2]",
        "{ \"layers\": [3] }",
        "{ \"ignore\": [[\"Default\"]] }",
        "{ \"ignore\": [[\"Default\", \"Nowhere\"]] }",
        "{ \"ignore\": [[0, 40]] }",
    };
    const auto file = std::filesystem::temp_directory_path() / "pr_physics_layers.json";
    for (const char* text : bad) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before load reads it.
        std::ofstream(file) << text;
        std::vector<std::string> errors;
        LogSink old = setLogSink([&](LogLevel, const std::string& t) { errors.push_back(t); });
        const CollisionLayers layers = CollisionLayers::load(file);
        setLogSink(old);
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_TRUE(layers.collides(0, 0)) << text;
        // The built-in names survive a file that could not be used.
        EXPECT_EQ(layers.name(2), "Ignore Raycast");
    }
    std::filesystem::remove(file);
}

TEST(CollisionLayers, IgnoredPairsPassThroughEachOther) {
    PhysicsScene s;  // the fixture's layers: "Ghost" ignores "Default"
    s.floor();
    SceneObject* ghost = s.box("Ghost", {0, 2, 0}, Vec3(1));
    ghost->layer = Physics::nameToLayer("Ghost");
    ASSERT_EQ(ghost->layer, 8);
    SceneObject* crate = s.box("Crate", {3, 2, 0}, Vec3(1));
    s.step(100);
    // The floor is on layer 0, "Default", which the ghost's layer ignores; the crate beside it is
    // the control.
    EXPECT_LT(ghost->transform().position().y, -2);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);

    // Switched off while resting, the crate falls through too.
    Physics::ignoreLayerCollision(0, 0);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(0, 0));
    // A resting body may be asleep, and a sleeping body does not fall even when its support no
    // longer counts.
    crate->getComponent<Rigidbody>()->wakeUp();
    s.step(50);
    EXPECT_LT(crate->transform().position().y, -1);
}

} // namespace
} // namespace pr::test
