/*
 * Checks that a controller file with a mistake is refused with a message that names the file and
 * the field, and that a good one is read as written. The malformed texts sit in a table; one loop
 * passes each to AnimatorController::parse, with clips looked up through an AnimationLibrary on
 * the fixture folder, and expects a null result and a matching first error. The last test loads
 * the "door" fixture through the library and looks at its states, clips and caching.
 */
#include "AnimTestSupport.h"

#include "platform/anim/AnimationLibrary.h"

#include <gtest/gtest.h>

namespace pr::anim::test {
namespace {

// Each case is a controller text and a fragment of the first error it must give.
struct BadFile {
    const char* text;
    // Matched anywhere in the message, so it may leave out the file name and the start of the
    // field path.
    const char* error;
};

// Only the first error is compared, so a text should trip its own rule before any other. The
// unknown "from" state, for instance, comes with hasExitTime, since a transition with neither that
// nor conditions is an error in itself. AnimProbe.marks exists in C++ but is not registered, so it
// counts as no field. offset has two channels, 0 and 1, so ".z" asks for channel 2. A duration of
// 1e-30 is above zero and still refused, as the minimum is 0.01 s.
const BadFile kBadFiles[] = {
    {R"({ "states": [ { "name": "A" } ], )", "not valid JSON"},
    {R"({ "states": [ { "name": "A" } ], "tranistions": [] })", "bad.controller.json:1: tranistions: unknown key"},
    {R"({ "parameters": [] })", "bad.controller.json:1: states: missing"},
    {R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "states[1].name: duplicate state \"A\""},
    {R"({ "states": [ { "name": "A" } ], "defaultState": "B" })", "defaultState: unknown state \"B\""},
    {R"({ "parameters": [ { "name": "p", "type": "double" } ], "states": [ { "name": "A" } ] })",
     "parameters[0].type: unknown parameter type \"double\""},
    {R"({ "parameters": [ { "name": "p", "type": "bool", "default": 1 } ], "states": [ { "name": "A" } ] })",
     "parameters[0].default: expected a value of type bool, got 1"},
    {R"({ "parameters": [ { "name": "n", "type": "int", "default": 0.5 } ], "states": [ { "name": "A" } ] })",
     "parameters[0].default: expected a value of type int, got 0.5"},
    {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "Nowhere", "to": "A", "hasExitTime": true } ] })",
     "transitions[0].from: unknown state \"Nowhere\""},
    {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "q" } ] } ] })",
     "transitions[0].conditions[0].parameter: unknown parameter \"q\""},
    {R"({ "parameters": [ { "name": "b", "type": "bool" } ], "states": [ { "name": "A" } ],
         "transitions": [ { "from": "Any", "to": "A", "conditions": [ { "parameter": "b", "mode": "greater", "value": 1 } ] } ] })",
     "conditions[0].mode: \"greater\" does not apply to the bool parameter \"b\""},
    {R"({ "parameters": [ { "name": "n", "type": "int" } ], "states": [ { "name": "A" } ],
         "transitions": [ { "from": "Any", "to": "A", "conditions": [ { "parameter": "n", "mode": "greater" } ] } ] })",
     "conditions[0].value: missing"},
    {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A" } ] })",
     "transitions[0]: needs conditions or hasExitTime"},
    {R"({ "states": [ { "name": "A", "speed": "fast" } ] })", "states[0].speed: expected a number, got string"},
    {R"({ "states": [ { "name": "A", "clip": "missing" } ] })",
     "states[0].clip: anim/missing.clip.json: no such file"},
    {R"({ "states": [ { "name": "A", "clip": { "duration": 0 } } ] })", "states[0].clip.duration: must be at least 0.01 s"},
    {R"({ "states": [ { "name": "A", "clip": { "duration": 1e-30, "loop": true } } ] })", "states[0].clip.duration: must be at least"},
    {R"({ "states": [ { "name": "A", "clip": { "duration": 1, "curves": [ { "property": "Nope.level", "keys": [] } ] } } ] })",
     "states[0].clip.curves[0].property: unknown component type \"Nope\""},
    {R"({ "states": [ { "name": "A", "clip": { "duration": 1, "curves": [ { "property": "AnimProbe.marks", "keys": [] } ] } } ] })",
     "AnimProbe has no field \"marks\""},
    {R"({ "states": [ { "name": "A", "clip": { "duration": 1, "curves": [ { "property": "AnimProbe.offset.z", "keys": [] } ] } } ] })",
     "channel 2 out of range for a value of 2 channels"},
    {R"({ "states": [ { "name": "A", "clip": { "duration": 1, "curves": [
         { "property": "AnimProbe.offset", "keys": [ { "time": 0, "value": 3 } ] } ] } } ] })",
     "curves[0].keys[0].value: expected 2 number(s) for AnimProbe.offset"},
    {R"({ "states": [ { "name": "A", "clip": { "duration": 1, "curves": [ { "property": "transform.localScale",
         "keys": [ { "time": 0.5, "value": [1, 1, 1] }, { "time": 0.25, "value": [1, 1, 1] } ] } ] } } ] })",
     "curves[0].keys[1].time: keys must be in time order"},
    {R"({ "states": [ { "name": "A", "clip": { "duration": 1, "curves": [ { "property": "transform.size", "keys": [] } ] } } ] })",
     "unknown transform property \"size\""},
    {R"({ "states": [ { "name": "A", "clip": { "duration": 1, "curves": [ { "property": "active", "interpolation": "cubic",
         "keys": [ { "time": 0, "value": 1 } ] } ] } } ] })",
     "curves[0].interpolation: unknown interpolation \"cubic\""},
    {R"({ "states": [ { "name": "A", "clip": { "duration": 1, "events": [ { "time": 0.5 } ] } } ] })",
     "clip.events[0].function: missing"},
};

TEST(ControllerFileTest, MalformedFilesNameTheFileAndTheField) {
    AnimationLibrary library(PRECINCT_FIXTURES_DIR "/anim");
    // The library collects a list of errors while parse wants one string per clip, so this passes
    // on the first. error stays untouched when the clip loads. The message for the clip "missing"
    // then appears behind the field path "states[0].clip".
    auto clips = [&](const std::string& name, std::string& error) {
        std::vector<std::string> errors;
        auto clip = library.clip(name, errors);
        if (!errors.empty()) error = errors.front();
        return clip;
    };
    for (const BadFile& bad : kBadFiles) {
        // A new list for each case, so that front() below belongs to this text.
        std::vector<std::string> errors;
        EXPECT_EQ(AnimatorController::parse(bad.text, "bad.controller.json", clips, errors), nullptr) << bad.text;
        // An assertion that ends the test, because front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty()) << bad.text;
        EXPECT_NE(errors.front().find(bad.error), std::string::npos) << "got: " << errors.front();
        // rfind with position 0 can match only at the very start, so this is a "starts with"
        // check: the file name has to lead each message, even for text that is not valid JSON.
        EXPECT_EQ(errors.front().rfind("bad.controller.json:", 0), 0u) << errors.front();
    }
}

TEST(ControllerFileTest, TheFixtureControllerReadsAsWritten) {
    // Not used to run anything: it captures log messages, so it has to exist before the library
    // loads the controller for the last check to mean something.
    AnimWorld world;
    AnimationLibrary library(PRECINCT_FIXTURES_DIR "/anim");
    auto door = library.controller("door");
    ASSERT_NE(door, nullptr);
    // defaultState is an index into states, as is the result of stateIndex, not a name.
    EXPECT_EQ(door->states[static_cast<size_t>(door->defaultState)].name, "Idle");
    const AnimatorState& open = door->states[static_cast<size_t>(door->stateIndex("Open"))];
    const AnimatorState& spin = door->states[static_cast<size_t>(door->stateIndex("Spin"))];
    EXPECT_EQ(open.clip, spin.clip);  // one file, read once
    // Looping is read from the state and not from the clip, which lets both states share one clip
    // object while Open plays it once and Spin repeats it.
    EXPECT_FALSE(open.loop);
    EXPECT_TRUE(spin.loop);
    ASSERT_EQ(open.clip->curves.size(), 4u);
    EXPECT_EQ(open.clip->curves[1].curve.interpolation(), Interpolation::Step);  // "active" is always a step
    // A second request returns the same controller object and does not parse the file again.
    EXPECT_EQ(library.controller("door"), door);
    EXPECT_TRUE(world.messages.empty());
}

} // namespace
} // namespace pr::anim::test
