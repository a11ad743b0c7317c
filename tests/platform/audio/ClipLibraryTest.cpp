/*
 * Checks how a folder of JSON recipes becomes named clips, and how a clip is written out as a WAV
 * file. The shipped recipes are loaded through one library shared by a suite, then tested for
 * level, range and smooth looping. Other tests build small folders of their own to see how errors
 * are reported, or compare the library's clips with ones synthesised directly. A library collects
 * its load errors as strings instead of throwing, so tests read errors() next to names() and
 * get().
 */
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synthesizer.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/DataReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace pr {
namespace {

// Root mean square, a measure of loudness over the whole clip: a steady 0.5 gives 0.5, silence
// gives 0. The samples must not be empty, as the division would be 0 / 0 and the result NaN.
double rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float sample : samples) {
        sum += double(sample) * sample;
    }
    return std::sqrt(sum / double(samples.size()));
}

// The biggest jump between two neighbouring samples, 0 for fewer than two. It is the yardstick for
// the loop seam: a join no bigger than a jump already inside the clip does not stand out.
float largestStep(const std::vector<float>& samples) {
    float largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

std::filesystem::path freshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / ("precinct-audio-" + name);
    // Clears what an earlier run left behind, since a stray recipe would change the counts of
    // names and errors.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The temporary stream closes at the end of the statement, so the text is on disk before a library
// reads the folder.
void writeFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

class ShippedClips : public testing::Test {
protected:
    // The tests of this suite share one library and only read from it; gtest runs this before the
    // first of them and the teardown after the last.
    static void SetUpTestSuite() { library = new ClipLibrary(std::filesystem::path(PRECINCT_CONTENT_DIR) / "audio"); }
    static void TearDownTestSuite() { delete library; }
    static ClipLibrary* library;
};
ClipLibrary* ShippedClips::library = nullptr;

TEST_F(ShippedClips, EveryRecipeLoadsAndSounds) {
    EXPECT_EQ(library->errors(), std::vector<std::string>{});
    // The sounds the game relies on; more recipes may join them.
    for (const char* name : {"back", "checkpoint", "click", "coins", "complete", "engine", "explosion", "glass", "horn",
                             "music_menu", "music_play", "reload", "shell", "shot"})
        EXPECT_NE(library->get(name), nullptr) << name;
    for (const std::string& name : library->names()) {
        const auto clip = library->get(name);
        EXPECT_EQ(clip->name, name);
        // A clip can load without error and still be nearly silent; this floor catches that, while
        // the next check keeps the samples within full scale.
        EXPECT_GT(rms(clip->samples), 0.02) << name;
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                                [](float sample) { return std::abs(sample) <= 1; }))
            << name;
    }
}

TEST_F(ShippedClips, LoopsAreSeamless) {
    for (const char* name : {"engine", "music_menu", "music_play"}) {
        const auto clip = library->get(name);
        ASSERT_TRUE(clip && clip->loop) << name;
        // When a loop wraps, the last sample is followed by the first, so this is the jump heard
        // at the join.
        const float seam = std::abs(clip->samples.back() - clip->samples.front());
        EXPECT_LE(seam, largestStep(clip->samples)) << name;
    }
}

TEST_F(ShippedClips, UnknownNameIsNull) { EXPECT_EQ(library->get("no such clip"), nullptr); }

TEST(ClipLibrary, MalformedRecipeNamesFileAndFieldWhileOthersLoad) {
    struct Case {
        const char* file;
        const char* text;
        const char* field;
    };
    // Each text has one fault, and field is the path its error must contain, with layers counted
    // from 0. In late_repeat, three sounds 0.5 s apart start at 0, 0.5 and 1.0 s, so the last
    // would begin just where the 1 s clip ends.
    const Case cases[] = {
        {"no_freq.json", R"({"length": 0.5, "layers": [{"wave": "sine"}]})", "layers[0].freq"},
        {"bad_wave.json", R"({"length": 0.5, "layers": [{"wave": "sinus", "freq": 440}]})", "layers[0].wave"},
        {"negative_length.json", R"({"length": -1, "layers": [{"wave": "noise"}]})", "length"},
        {"misspelt.json", R"({"length": 0.5, "layers": [{"wave": "noise", "decy": 0.1}]})", "layers[0].decy"},
        {"no_tempo.json", R"({"length": 0.5, "layers": [{"wave": "sine", "notes": "C4"}]})", "layers[0].notes"},
        {"bad_note.json", R"({"tempo": 90, "beats": 2, "layers": [{"wave": "sine", "notes": "C4 H4"}]})",
         "layers[0].notes"},
        {"repeat_every.json", R"({"length": 1, "layers": [{"wave": "noise", "repeat": {"count": 2}}]})",
         "layers[0].repeat.every"},
        {"late_repeat.json", R"({"length": 1, "layers": [{"wave": "noise", "repeat": {"count": 3, "every": 0.5}}]})",
         "layers[0].repeat"},
        {"partial.json", R"({"length": 1, "layers": [{"wave": "sine", "freq": 9, "partials": [[1]]}]})",
         "layers[0].partials[0]"},
        {"no_layers.json", R"({"length": 1})", "layers"},
        {"not_json.json", R"({"length": 1, "layers": [)", "not valid JSON"},
    };
    const auto folder = freshFolder("malformed");
    writeFile(folder / "fine.json", R"({"length": 0.1, /* comments are fine */ "layers": [{"wave": "noise"}]})");
    for (const Case& bad : cases) {
        writeFile(folder / bad.file, bad.text);
    }
    const ClipLibrary library(folder);
    EXPECT_NE(library.get("fine"), nullptr);
    EXPECT_EQ(library.names().size(), 1u);
    // One error for each bad file: the count matches here, and the loop below finds every file's
    // name in some error. A recipe that reported two faults would fail this line.
    ASSERT_EQ(library.errors().size(), std::size(cases));
    for (const Case& bad : cases) {
        const auto error = std::find_if(library.errors().begin(), library.errors().end(), [&](const std::string& e) {
            return e.find(bad.file) != std::string::npos;
        });
        ASSERT_NE(error, library.errors().end()) << bad.file;
        EXPECT_NE(error->find(bad.field), std::string::npos) << *error;
    }
}

TEST(ClipLibrary, MissingFolderIsAnError) {
    const ClipLibrary library(std::filesystem::path(testing::TempDir()) / "precinct-audio-nowhere");
    EXPECT_TRUE(library.names().empty());
    ASSERT_EQ(library.errors().size(), 1u);
    EXPECT_NE(library.errors()[0].find("precinct-audio-nowhere"), std::string::npos);
}

// Clips are synthesised behind the caller's back; asking for them straight
// away, in the reverse of the worker's order, still gives every one whole.
TEST(ClipLibrary, ClipsAskedForAtOnceAreWhole) {
    const std::filesystem::path folder = std::filesystem::path(PRECINCT_CONTENT_DIR) / "audio";
    const ClipLibrary library(folder);
    std::vector<std::string> names = library.names();
    std::reverse(names.begin(), names.end());
    for (const std::string& name : names) {
        const auto clip = library.get(name);
        ASSERT_NE(clip, nullptr) << name;
        std::vector<std::string> errors;
        DataReader reader(name, errors);
        // Synthesises the same recipe directly, without the library. The samples are compared for
        // exact equality, so synthesis must give the same result each time, whichever thread runs
        // it.
        const AudioClip alone = synthesize(Recipe::fromJson(*reader.load(folder / (name + ".json"))), name);
        EXPECT_EQ(clip->samples, alone.samples) << name;
    }
    const ClipLibrary dropped(folder);  // gone before its worker is done: no wait for the rest, no crash
}

TEST(WavWriter, WritesPcmThatHoldsTheSamples) {
    const AudioClip clip{"ramp", {0.0f, 0.5f, -1.0f}, 22050};
    const auto file = freshFolder("wav") / "ramp.wav";
    writeWav(clip, file);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // A 44-byte header, then two bytes for each of the three mono samples: 50 bytes in all.
    ASSERT_EQ(bytes.size(), 44u + 2 * 3);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // Joins two bytes, low one first, into a signed sample. The casts to uint8_t matter: where
    // char is signed, a byte of 0x80 or more would otherwise be sign-extended and spoil the high
    // half.
    auto sampleAt = [&](std::size_t i) { return std::int16_t(std::uint8_t(bytes[44 + 2 * i]) | (std::uint8_t(bytes[45 + 2 * i]) << 8)); };
    // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5, stored as 16384, and -1 gives
    // -32767, not -32768.
    EXPECT_EQ(sampleAt(1), 16384);
    EXPECT_EQ(sampleAt(2), -32767);
    EXPECT_THROW(writeWav(clip, file.parent_path() / "missing" / "x.wav"), std::runtime_error);
}

} // namespace
} // namespace pr
