/*
 * Checks how the stored sound switches reach whatever plays audio: a switch is written to the
 * preference store, and the mixer's voices are counted to see whether a clip started. The
 * components under test play through the fixture's one AudioSource. AudioManager gets a frame to
 * take up a change, while ButtonAction must heed it at the next click.
 */
#include "ShellScene.h"

#include "platform/audio/AudioSource.h"
#include "shell/AudioManager.h"
#include "shell/AudioUIManager.h"
#include "shell/ButtonAction.h"
#include "shell/FeedbackSwitches.h"
#include "shell/PlayerPrefHelper.h"

namespace {

class SoundSwitches : public ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        rt.scenes().createScene("Menu");
        source = rt.createObject("Sound")->addComponent<pr::AudioSource>();
    }
    size_t voices() { return pr::AudioSystem::of(rt).mixer().voices().size(); }

    pr::AudioSource* source = nullptr;
};

TEST_F(SoundSwitches, MissingKeyCountsAsOn) {
    struct Case { std::optional<int> stored; bool on; };
    for (const Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}}) {
        store.deleteAll();
        if (c.stored) store.setInt(PlayerPrefHelper::IS_MUSIC_ON, *c.stored);
        EXPECT_EQ(FeedbackSwitches::musicOn(), c.on);
    }
    // The last case left IS_MUSIC_ON at 0; without this wipe the check for an empty store below
    // would fail whatever the reads did.
    store.deleteAll();
    EXPECT_TRUE(FeedbackSwitches::soundOn());
    EXPECT_TRUE(FeedbackSwitches::vibrationOn());
    EXPECT_TRUE(store.values().empty()) << "reading a switch writes nothing";
}

TEST_F(SoundSwitches, AudioManagerFollowsTheSoundSwitchWithinAFrame) {
    auto* audio = rt.createObject("Audio")->addComponent<AudioManager>();
    audio->_audioSource = source;
    frames(1);
    EXPECT_TRUE(audio->isSoundOn);

    FeedbackSwitches::set(PlayerPrefHelper::IS_SOUND_ON, false);
    frames(1);
    EXPECT_FALSE(source->enabled());
    audio->playAudioOneShot("shot");
    EXPECT_EQ(voices(), 0u);

    FeedbackSwitches::set(PlayerPrefHelper::IS_SOUND_ON, true);
    frames(1);
    EXPECT_TRUE(source->enabled());
    audio->playAudioOneShotwithTIme("shell", 0.3f);
    // Ten frames, 0.2 s of the 0.3 s delay, so nothing may sound yet; ten more make 0.4 s.
    seconds(0.2f);
    EXPECT_EQ(voices(), 0u);
    seconds(0.2f);
    EXPECT_EQ(voices(), 1u) << "the shell lands after its delay";
}

TEST_F(SoundSwitches, ClickRespectsTheSwitchAndTheConfirmationDoesNot) {
    auto* click = rt.createObject("Click")->addComponent<ButtonAction>();
    click->_audioSource = source;
    click->_ClickSound = "click";
    auto* confirm = rt.createObject("Confirm")->addComponent<AudioUIManager>();
    confirm->audioSource = source;
    confirm->uiSetClip = "coins";

    click->clickAction();  // key missing: on
    EXPECT_EQ(voices(), 1u);
    FeedbackSwitches::set(PlayerPrefHelper::IS_SOUND_ON, false);
    click->clickAction();
    // No frame runs in this test, so the counts add up: still 1 means the muted click added no
    // voice, and the confirmation then makes it 2.
    EXPECT_EQ(voices(), 1u);
    confirm->playUISetAudio();
    EXPECT_EQ(voices(), 2u);
}

} // namespace
