/*
 * Runs a Runtime on the shipped content and checks what AudioSource calls do to the AudioSystem's
 * mixer. A test puts a source into a scene, starts it, steps frames where time matters and then
 * reads the mixer's voices. Group volumes and the listener's settings are set through static
 * calls, so they are not tied to one source.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pr {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    Runtime rt{PRECINCT_CONTENT_DIR};
    Mixer& mixer() { return AudioSystem::of(rt).mixer(); }
    AudioSource* source(const char* clip, bool loop) {
        // Creates the scene as well as the speaker, so a test calls this once and adds further
        // objects through rt.createObject.
        rt.scenes().createScene("Sound");
        auto* s = rt.createObject("Speaker")->addComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioSourceTest, LoopPlaysUntilTheSourceIsDisabled) {
    AudioSource* s = source("music_menu", true);
    s->play();
    rt.run(200, 0.05f);  // ten seconds, longer than the clip
    ASSERT_EQ(mixer().voices().size(), 1u);
    EXPECT_EQ(mixer().voices().front().clip, "music_menu");
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_TRUE(mixer().voices().empty());
}

TEST_F(AudioSourceTest, OneShotsEndOnTheirOwnAndMuteSilencesTheSource) {
    AudioSource* s = source("engine", true);
    s->play();
    s->playOneShot("shot", 0.5f);
    EXPECT_EQ(mixer().voices().size(), 2u);
    rt.run(60, 0.05f);
    EXPECT_EQ(mixer().voices().size(), 1u);  // the shot has ended, the engine goes on
    // Muting must keep the looping voice in the mixer at volume 0, because the next line still
    // reads front().
    s->setMute(true);
    EXPECT_FLOAT_EQ(mixer().voices().front().volume, 0);
}

TEST_F(AudioSourceTest, ListenerVolumeAndPauseReachTheMixerAndUnknownClipsPlayNothing) {
    AudioSource* s = source("nonesuch", false);
    s->play();
    EXPECT_TRUE(mixer().voices().empty());
    AudioListener::setVolume(0.25f);
    AudioListener::setPause(true);
    EXPECT_FLOAT_EQ(mixer().masterVolume(), 0.25f);
    EXPECT_TRUE(AudioListener::pause());
}

// The player's volumes: music by clip name, everything else (one-shots too) as effects, live.
TEST_F(AudioSourceTest, MusicAndEffectsVolumesScaleTheirOwnVoices) {
    AudioSource* music = source("music_menu", true);
    AudioSource* engine = rt.createObject("Engine")->addComponent<AudioSource>();
    engine->clip = "engine";
    engine->loop = true;
    music->play();
    engine->play();
    // Set while both loops are already playing, so running voices must follow; the shot starts
    // afterwards and must pick it up too.
    AudioSource::setGroupVolumes(0.5f, 0.2f);
    engine->playOneShot("shot", 0.5f);
    rt.run(1, 0.05f);
    std::map<std::string, float> volumes;
    for (const auto& v : mixer().voices()) volumes[v.clip] = v.volume;
    AudioSource::setGroupVolumes(1, 1);
    EXPECT_FLOAT_EQ(volumes["music_menu"], 0.5f);
    EXPECT_FLOAT_EQ(volumes["engine"], 0.2f);
    // The one-shot's own 0.5 times the effects volume 0.2.
    EXPECT_FLOAT_EQ(volumes["shot"], 0.1f);
}

} // namespace
} // namespace pr
