/*
 * Turns short JSON recipes into clips or note lists and checks the result by measurement. Text is
 * parsed to JSON, read by Recipe::fromJson and, where sound matters, rendered by synthesize().
 * Pitch is judged by counting zero crossings, level by the loudest sample, and loop joins by the
 * jump from the last sample to the first.
 */
#include "platform/audio/Recipe.h"
#include "platform/audio/Synthesizer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pr {
namespace {

AudioClip synthesizeText(const char* text) {
    // The last argument lets the JSON hold comments; the one before makes malformed text throw.
    return synthesize(Recipe::fromJson(nlohmann::json::parse(text, nullptr, true, true)), "test");
}

int upwardCrossings(const AudioClip& clip, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // A sine rises through zero once per cycle, so over one second the count is its frequency
        // in Hz.
        crossings += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
    }
    return crossings;
}

TEST(Recipe, LengthComesFromSecondsOrBeats) {
    const AudioClip seconds = synthesizeText(R"({"length": 0.25, "layers": [{"wave": "noise"}]})");
    EXPECT_EQ(seconds.samples.size(), 11025u);
    const AudioClip beats =
        synthesizeText(R"({"tempo": 120, "beats": 4, "layers": [{"wave": "sine", "notes": "C4"}]})");
    // Four beats at 120 a minute are 4 × 60 / 120 = 2 seconds.
    EXPECT_DOUBLE_EQ(beats.lengthSeconds(), 2.0);
}

TEST(Recipe, IsScaledToItsPeak) {
    const AudioClip clip =
        synthesizeText(R"({"length": 0.5, "peak": 0.5, "layers": [{"wave": "saw", "freq": 220, "gain": 3}]})");
    float loudest = 0;
    for (float sample : clip.samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // The layer's gain of 3 must not show: the finished clip is scaled so that its loudest sample
    // meets the peak.
    EXPECT_NEAR(loudest, 0.5f, 1e-4f);
}

TEST(Recipe, NotesPlayTheirPitchesInTurn) {
    const AudioClip clip = synthesizeText(R"({
        "tempo": 60, "beats": 3,
        "layers": [{"wave": "sine", "notes": "A4 A5 .", "sustain": 1, "release": 0}]
    })");
    const std::size_t second = 44100;
    // At tempo 60 each note step lasts one second. The tolerance of 2 allows for cycles cut off at
    // either end.
    EXPECT_NEAR(upwardCrossings(clip, 0, second), 440, 2);
    EXPECT_NEAR(upwardCrossings(clip, second, 2 * second), 880, 2);
    EXPECT_EQ(upwardCrossings(clip, 2 * second + 100, 3 * second), 0); // the rest is silent
}

TEST(Recipe, HeldNotesAndRepeatsExtendTheSequence) {
    const Recipe recipe = Recipe::fromJson(nlohmann::json::parse(R"({
        "tempo": 120, "beats": 8,
        "layers": [{"wave": "sine", "notes": "C4+E4 - . G4", "repeat": {"count": 2, "pitch": 2, "gain": 0.5}}]
    })"));
    const std::vector<Note>& notes = recipe.layers[0].notes;
    // The chord gives two notes and G4 a third; "-" lengthens the chord and "." only takes up
    // time. Two rounds make six, and G4 starts at 3 × 0.5 = 1.5 s.
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_DOUBLE_EQ(notes[0].length, 1.0); // C4 held for two half-second steps
    EXPECT_DOUBLE_EQ(notes[1].length, 1.0); // and E4 with it
    EXPECT_DOUBLE_EQ(notes[2].start, 1.5);
    EXPECT_DOUBLE_EQ(notes[3].start, 2.0); // the repeat starts after the four steps
    EXPECT_NEAR(notes[3].freq, 2 * notes[0].freq, 1e-9);
    EXPECT_DOUBLE_EQ(notes[3].gain, 0.5);
}

// A drone whose cycles do not fit the loop still joins its end to its start,
// because its release past the end crossfades into its attack.
TEST(Recipe, LoopEndJoinsStart) {
    const AudioClip clip = synthesizeText(R"({
        "length": 1.0, "loop": true, "peak": 1,
        "layers": [{"wave": "sine", "freq": 100.25, "attack": 0.05, "sustain": 1, "release": 0.05}]
    })");
    // The steepest step of a full-scale sine at this frequency, about 0.014. Cut off plainly after
    // 1 s, the wave would stop a quarter cycle on, near its top, and jump by almost 1.
    const double largestSineStep = 2 * std::numbers::pi * 100.25 / 44100;
    EXPECT_LT(std::abs(clip.samples.back() - clip.samples.front()), 1.5 * largestSineStep);
}

} // namespace
} // namespace pr
