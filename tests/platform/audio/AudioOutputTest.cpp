#include "platform/audio/AudioOutput.h"
#include "platform/audio/SilentAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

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

} // namespace
} // namespace pr
