/*
 * Runs the built program's validate command as a child process and judges it by its exit status
 * and printed text. One test points it at a folder of broken data and wants status 1, an empty
 * standard output and a matching line on standard error for each case in its table. The other
 * gives no folder and wants status 0 and a single line of success.
 */
#include "app/RunProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace pr {
namespace {

const std::string kFixtures = PRECINCT_FIXTURES_DIR "/validate/";

// One broken file of each kind; validate names each by file and line.
TEST(Validate, ReportsABrokenFileOfEachKindByFileAndLine) {
    const ProgramRun run = runProgram("--content-dir " + kFixtures + " validate");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const struct {
        std::string line;  // the start of the line validate prints
        const char* problem;
    } cases[] = {
        {kFixtures + "scenes/Broken.json:4: Crate: ", "unknown component \"Nonesuch\""},
        {kFixtures + "templates/broken.json:2: Box: layer: ", "expected int"},
        {kFixtures + "scenes/build.json:3: scenes[1]: ", "expected a scene name"},
        {kFixtures + "materials/broken.json:3: ", "not valid JSON"},
        {"anim/broken.controller.json:2: defaultState: ", "unknown state \"Idel\""},
        {"anim/broken.clip.json:3: curves[0].keys[1].value: ", "expected 1 number"},
        {kFixtures + "physics/layers.json:2: ignore[0][1]: ", "not a layer name"},
        {kFixtures + "levels/Mode1Level1.json:3: level.maxBullet: ", "expected a whole number"},
        {kFixtures + "audio/broken.json:3: layers[1].wave: ", "unknown wave \"hum\""},
        {kFixtures + "scenes/Escapes.json:3: Copy: ", "template \"../../../../outside\" is not a name inside the content folder"},
        {kFixtures + "scenes/Assets.json: Painted: MeshRenderer.materials: ", "\"../../../../outside\" is not a name inside"},
        {kFixtures + "scenes/Assets.json: Moving: Animator.controller: ", "\"../../../../outside\" is not a name inside"},
    };
    // Each message is looked for anywhere in the error text, so the order in which files are
    // checked does not matter.
    for (const auto& c : cases) {
        const size_t start = run.err.find(c.line);
        ASSERT_NE(start, std::string::npos) << c.line << "\nin:\n" << run.err;
        // Cuts out that one line, so a problem reported for another file cannot satisfy the case.
        // A last line without a newline is still taken whole, since substr stops at the end of the
        // text.
        const std::string printed = run.err.substr(start, run.err.find('\n', start) - start);
        EXPECT_NE(printed.find(c.problem), std::string::npos) << printed;
    }
}

TEST(Validate, ShippedContentHasNoErrors) {
    const ProgramRun run = runProgram("validate");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "all data files are valid\n");
}

} // namespace
} // namespace pr
