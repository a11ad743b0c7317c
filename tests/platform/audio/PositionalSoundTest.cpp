/*
 * Checks sound placed in space, from the formula up to whole scenes. The first test calls
 * spatialise() directly, the second checks how a mixer voice turns pan into left and right levels,
 * and the fixture tests put both together with a listener, moving sources and the Runtime's
 * frames. In the fixture, results show up in the mixer's voices after frames have run, so tests
 * step the Runtime before reading them.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundListener.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

TEST(Spatialise, DistancePanAndDopplerFromTheListener) {
    const ListenerPose ears{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    struct Case {
        const char* what;
        Vec3 at, velocity;
        float gain, pan, pitch;
    };
    // With a min distance of 5, gain is 5 / distance: 0.5 at 10 and 0.25 at 20. Pitch is 343 /
    // (343 + speed away from the listener), so coming closer at 30 gives 343 / 313, about 1.10. A
    // sound straight to one side pans to 0.8, not 1, so the far ear still hears it.
    const Case cases[] = {
        {"inside min distance: full", {0, 0, 3}, {0, 0, 0}, 1, 0, 1},
        {"twice min distance: half", {0, 0, 10}, {0, 0, 0}, 0.5f, 0, 1},
        {"beyond max distance: silent", {0, 0, 200}, {0, 0, 0}, 0, 0, 1},
        {"to the right", {20, 0, 0}, {0, 0, 0}, 0.25f, 0.8f, 1},
        {"to the left", {-20, 0, 0}, {0, 0, 0}, 0.25f, -0.8f, 1},
        {"coming closer at 30 m/s: higher", {0, 0, 20}, {0, 0, -30}, 0.25f, 0, 343.0f / 313.0f},
        {"going away at 30 m/s: lower", {0, 0, 20}, {0, 0, 30}, 0.25f, 0, 343.0f / 373.0f},
    };
    for (const Case& c : cases) {
        const SpatialMix mix = spatialise(ears, c.at, c.velocity, 5, 150);
        EXPECT_NEAR(mix.gain, c.gain, 1e-3f) << c.what;
        EXPECT_NEAR(mix.pan, c.pan, 1e-3f) << c.what;
        EXPECT_NEAR(mix.pitch, c.pitch, 1e-3f) << c.what;
    }
}

TEST(Mixer, APannedVoiceLeansToItsSide) {
    Mixer mixer;
    const VoiceId id = mixer.play(std::make_shared<const AudioClip>(AudioClip{"steady", std::vector<float>(4096, 0.5f)}), 1, true);
    mixer.setPan(id, 1);
    std::vector<float> out(2 * 1024);
    mixer.mix(out.data(), 1024);  // past the volume glide
    mixer.mix(out.data(), 1024);
    EXPECT_NEAR(out[0], 0, 1e-4f);       // left
    EXPECT_NEAR(out[1], 0.5f, 1e-4f);    // right
    mixer.setPan(id, -0.5f);
    mixer.mix(out.data(), 1024);
    // The near side keeps the full level and the far side gets 1 - |pan| of it, here 0.5 × 0.5.
    // Reading the first frame also shows that a pan change takes hold at once.
    EXPECT_NEAR(out[0], 0.5f, 1e-4f);
    EXPECT_NEAR(out[1], 0.25f, 1e-4f);
}

class PositionalSourceTest : public ::testing::Test {
protected:
    Runtime rt{PRECINCT_CONTENT_DIR};
    Mixer& mixer() { return AudioSystem::of(rt).mixer(); }
    PositionalSourceTest() {
        rt.scenes().createScene("Street");
        rt.createObject("Camera")->addComponent<SoundListener>();
    }
    AudioSource* engineAt(Vec3 at) {
        SceneObject* o = rt.createObject("Car");
        o->transform().setPosition(at);
        auto* s = o->addComponent<AudioSource>();
        s->clip = "engine";
        s->loop = true;
        s->spatial = true;
        // Called last, once position, clip and flags are set, so the voice starts as a spatial
        // loop in its place.
        s->play();
        return s;
    }
};

TEST_F(PositionalSourceTest, OnlyTheNearestVoicesSoundWhenManyPlay) {
    std::vector<AudioSource*> cars;
    // Cars stand at 6, 10, 14 and so on, four more than may sound. The first one played is the
    // nearest, which the checks on front() and back() rely on.
    for (int i = 0; i < AudioSource::kMaxSpatialVoices + 4; ++i) cars.push_back(engineAt({0, 0, 6.0f + 4 * i}));
    rt.run(3, 0.02f);
    int audible = 0;
    for (const VoiceState& v : mixer().voices()) audible += v.volume > 0;
    EXPECT_EQ(audible, AudioSource::kMaxSpatialVoices);
    // The far ones are the silent ones.
    const std::vector<VoiceState> voices = mixer().voices();
    EXPECT_GT(voices.front().volume, 0);
    EXPECT_EQ(voices.back().volume, 0);
}

TEST_F(PositionalSourceTest, ASourceMovingAwayDropsInVolumeAndPitch) {
    AudioSource* s = engineAt({8, 0, 0});
    rt.run(2, 0.02f);
    const VoiceState near = mixer().voices().front();
    EXPECT_GT(near.pan, 0.5f);
    for (int i = 0; i < 20; ++i) {
        // 0.6 in a frame of 0.02 s is 30 m/s. Twenty frames take the car from 8 to 20 away, and
        // the Doppler pitch becomes 343 / 373, about 0.92.
        s->transform().setPosition(s->transform().position() + Vec3(0.6f, 0, 0));  // 30 m/s away
        rt.run(1, 0.02f);
    }
    const VoiceState far = mixer().voices().front();
    EXPECT_LT(far.volume, near.volume * 0.6f);
    EXPECT_LT(far.pitch, 0.95f);
}

} // namespace
} // namespace pr
