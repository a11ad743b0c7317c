/*
 * Plays constant-level clips through a Mixer and reads the gain it applied straight from the
 * output samples. Tests start voices, mix a number of frames and compare the sound and the
 * reported voice states, so time passes only as frames are mixed or advanced. That makes lengths,
 * loop positions, fades and pauses exact to within a frame or so. The shared helper mixes in
 * stereo and hands back one channel.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace pr {
namespace {

// A clip holding one level throughout, so the output shows the gain applied.
std::shared_ptr<const AudioClip> steadyClip(float level, std::size_t frames, const char* name = "steady") {
    return std::make_shared<const AudioClip>(AudioClip{name, std::vector<float>(frames, level)});
}

class MixerTest : public testing::Test {
protected:
    // Mixes `frames` frames and returns the left channel.
    std::vector<float> mixLeft(int frames) { return mixLeft(frames, mixer); }
    std::vector<float> mixLeft(int frames, Mixer& from) {
        // Interleaved stereo, two floats per frame: left at 2i, right at 2i + 1.
        std::vector<float> stereo(2 * std::size_t(frames));
        from.mix(stereo.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            // No voice in these tests is panned, so both channels must match and the left one
            // stands for the whole output.
            EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
            left.push_back(stereo[2 * i]);
        }
        return left;
    }

    Mixer mixer;
};

TEST_F(MixerTest, OneShotEndsAfterItsLengthOverPitchAndFreesItsVoice) {
    struct Case {
        float pitch;
        int sounding;
    };
    // A clip of 1000 frames sounds for 1000 / pitch output frames, so pitch 2 gives 500. The
    // checks look at frames 498 and 501, which leaves a little room around the exact end.
    for (Case c : {Case{1, 1000}, Case{2, 500}, Case{0.5f, 2000}}) {
        const VoiceId id = mixer.play(steadyClip(0.5f, 1000), 1, false, c.pitch);
        const std::vector<float> out = mixLeft(3000);
        EXPECT_FLOAT_EQ(out[std::size_t(c.sounding) - 2], 0.5f) << c.pitch;
        EXPECT_EQ(out[std::size_t(c.sounding) + 1], 0.0f) << c.pitch;
        EXPECT_FALSE(mixer.isPlaying(id));
        EXPECT_TRUE(mixer.voices().empty());
    }
}

TEST_F(MixerTest, LoopKeepsPlayingAndReportsItsPosition) {
    const VoiceId id = mixer.play(steadyClip(0.5f, 1000, "drone"), 0.8f, true);
    const std::vector<float> out = mixLeft(4500);
    EXPECT_FLOAT_EQ(out.back(), 0.4f);
    ASSERT_TRUE(mixer.isPlaying(id));
    const std::vector<VoiceState> voices = mixer.voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].id, id);
    EXPECT_EQ(voices[0].clip, "drone");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.8f);
    EXPECT_TRUE(voices[0].loop);
    // 4500 frames are four full rounds of 1000 and 500 more, and the position is counted within
    // the current round, in seconds.
    EXPECT_NEAR(voices[0].position, 500.0 / 44100, 1e-9);
}

TEST_F(MixerTest, AdvancingUnheardLeavesVoicesWhereMixingWould) {
    Mixer unheard;
    // Both mixers get the same four voices: one that ends, one that loops, one gliding to a new
    // volume and one fading after a stop. Each has state that advance() must carry on just as
    // mix() does.
    for (Mixer* m : {&mixer, &unheard}) {
        m->play(steadyClip(0.2f, 700, "short"), 1, false, 1.5f);
        m->play(steadyClip(0.1f, 900, "drone"), 0.5f, true, 0.75f);
        m->setVolume(m->play(steadyClip(0.3f, 5000, "swelling")), 2);
        m->stop(m->play(steadyClip(0.4f, 5000, "stopped")));
    }
    // The short clip lasts 700 / 1.5, about 467 frames, so it ends inside the second step. The
    // drone has moved 1137 × 0.75, about 853 of its 900 frames, by the end and wraps during the
    // comparison below.
    for (int frames : {100, 1000, 37}) {
        mixLeft(frames);
        unheard.advance(frames);
        const std::vector<VoiceState> heard = mixer.voices(), skipped = unheard.voices();
        ASSERT_EQ(heard.size(), skipped.size()) << "after " << frames;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].clip, skipped[i].clip);
            EXPECT_NEAR(heard[i].position, skipped[i].position, 1e-6) << heard[i].clip;
        }
    }
    // What plays from here on sounds the same: the glides and fades went on too.
    const std::vector<float> heard = mixLeft(300);
    const std::vector<float> skipped = mixLeft(300, unheard);
    for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_NEAR(heard[i], skipped[i], 1e-4) << i;
}

TEST_F(MixerTest, StopEndsTheVoiceAtOnceAndFadesItsSound) {
    const VoiceId id = mixer.play(steadyClip(0.5f, 100000), 1, true);
    mixLeft(100);
    mixer.stop(id);
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_TRUE(mixer.voices().empty());
    const std::vector<float> out = mixLeft(1000);
    EXPECT_GT(out[0], 0.0f);     // no click: the sound glides down
    EXPECT_EQ(out[500], 0.0f); // and is gone within a few milliseconds
}

TEST_F(MixerTest, VoiceAndMasterVolumesScaleTheOutput) {
    const VoiceId id = mixer.play(steadyClip(0.5f, 100000), 0.5f, true);
    // Ten frames are enough here: a new voice starts at its own volume, 0.5 × 0.5, with no glide
    // from silence.
    EXPECT_FLOAT_EQ(mixLeft(10).back(), 0.25f);
    mixer.setVolume(id, 1);
    // A change on a playing voice glides, so many more frames are mixed before the level is read.
    EXPECT_FLOAT_EQ(mixLeft(1000).back(), 0.5f);
    mixer.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(mixLeft(10).back(), 0.25f);
}

TEST_F(MixerTest, PauseSilencesAndKeepsPositions) {
    mixer.play(steadyClip(0.5f, 100000), 1, true);
    mixLeft(1000);
    mixer.setPaused(true);
    const std::vector<float> paused = mixLeft(1000);
    // Every sample is checked, so the pause has to silence the output from the first frame, with
    // no fade.
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float s) { return s == 0; }));
    EXPECT_NEAR(mixer.voices()[0].position, 1000.0 / 44100, 1e-9);
    mixer.setPaused(false);
    EXPECT_FLOAT_EQ(mixLeft(10).back(), 0.5f);
}

TEST_F(MixerTest, ManyVoicesStayInsideFullScale) {
    for (int i = 0; i < 100; ++i) {
        // The alternating signs largely cancel, but the second set all push the same way: 100
        // voices of 0.9 at volume 4 ask for a sum of 360. The differing lengths and pitches make
        // voices end at different times, so the level keeps changing while the limit must hold.
        mixer.play(steadyClip(i % 2 ? 0.9f : -0.9f, 1000 + std::size_t(i)), 4, false, 1 + i * 0.01f);
        mixer.play(steadyClip(0.9f, 500), 4);
    }
    const std::vector<float> out = mixLeft(2000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return std::abs(s) <= 1; }));
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.95f); // limited, not muted
}

TEST_F(MixerTest, BadRequestsFallBackSafely) {
    EXPECT_EQ(mixer.play(nullptr), kNoVoice);
    EXPECT_EQ(mixer.play(steadyClip(0.5f, 0)), kNoVoice);
    const VoiceId id = mixer.play(steadyClip(0.5f, 100000), 1, true);
    // The voice keeps playing at the volume and pitch it had, as the next two checks show. A NaN
    // let through would spread to every sample it is added to.
    mixer.setVolume(id, NAN);
    mixer.setPitch(id, INFINITY);
    EXPECT_FLOAT_EQ(mixLeft(10).back(), 0.5f);
    EXPECT_FLOAT_EQ(mixer.voices()[0].pitch, 1.0f);
    mixer.stop(id + 100); // unknown ids are ignored
    EXPECT_TRUE(mixer.isPlaying(id));
}

} // namespace
} // namespace pr
