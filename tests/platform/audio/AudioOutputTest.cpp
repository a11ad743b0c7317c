#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SilentAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace pr {
namespace {

std::shared_ptr<const AudioClip> halfSecondClip() {
    return std::make_shared<const AudioClip>(AudioClip{"half", std::vector<float>(22050, 0.5f)});
}

TEST(SilentAudioOutput, AdvancesVoicesByGameTime) {
    Mixer mixer;
    SilentAudioOutput output(mixer);
    const VoiceId id = mixer.play(halfSecondClip());
    for (int frame = 0; frame < 15; ++frame) {
        output.advance(1.0 / 60); // fractions of a sample frame add up
    }
    ASSERT_TRUE(mixer.isPlaying(id));
    EXPECT_NEAR(mixer.voices()[0].position, 0.25, 1.0 / 44100);
    output.advance(0.3);
    EXPECT_FALSE(mixer.isPlaying(id));
}

TEST(AudioOutput, HeadlessIsSilentWithoutAMessage) {
    Mixer mixer;
    std::ostringstream log;
    const auto output = AudioOutput::open(mixer, true, log);
    EXPECT_NE(dynamic_cast<SilentAudioOutput*>(output.get()), nullptr);
    EXPECT_EQ(log.str(), "");
}

TEST(AudioOutput, FallsBackToSilenceWhenNoDeviceOpens) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Mixer mixer;
    std::ostringstream log;
    const auto output = AudioOutput::open(mixer, false, log);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<SilentAudioOutput*>(output.get()), nullptr);
    const std::string message = log.str();
    EXPECT_NE(message.find("audio"), std::string::npos);
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    const VoiceId id = mixer.play(halfSecondClip());
    output->advance(1);
    EXPECT_FALSE(mixer.isPlaying(id));
}

// SDL's dummy driver runs the audio callback on its own thread like a sound
// card, so this checks the device path and its locking without hardware.
TEST(SdlAudioOutput, PullsFromTheMixerOnTheAudioThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    const VoiceId id = mixer.play(halfSecondClip(), 1, true);
    {
        SdlAudioOutput output(mixer);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (mixer.voices()[0].position == 0 && std::chrono::steady_clock::now() < giveUp) {
            mixer.setVolume(id, 0.5f); // the game thread keeps touching the voice meanwhile
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_GT(mixer.voices()[0].position, 0);
}

// A windowed game opens its sound card beside the first frames: game time
// moves the voices until the card is in, then the card pulls them by itself.
TEST(AudioSystem, OpensTheSoundCardWithoutHoldingUpTheFirstFrame) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Runtime rt(PRECINCT_CONTENT_DIR);
    rt.scenes().createScene("Sound");
    auto& audio = static_cast<AudioSystem&>(
        rt.addSystem(std::make_unique<AudioSystem>(rt, std::filesystem::path(PRECINCT_CONTENT_DIR) / "audio", false)));
    const VoiceId id = audio.mixer().play(halfSecondClip(), 1, true);
    rt.frame(0.1f);
    // Game time moved it in the first frame, unless the card was in so soon
    // that it pulls the voice itself; either way it moves without waiting.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.mixer().voices()[0].position == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(audio.mixer().voices()[0].position, 0) << "the voice stood still after the first frame";
    double before = 0, after = 0;
    while (before == after && std::chrono::steady_clock::now() < giveUp) {
        rt.frame(0);  // no game time passes: only the card moves the voice
        before = audio.mixer().voices()[0].position;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        after = audio.mixer().voices()[0].position;
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(before, after) << "the card never took over";
    EXPECT_TRUE(audio.mixer().isPlaying(id));
}

} // namespace
} // namespace pr
