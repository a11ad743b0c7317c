#pragma once
// A sound ready to play: mono float samples in [-1, 1].
#include <string>
#include <vector>

namespace pr {

inline constexpr int kDefaultSampleRate = 44100;

struct AudioClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = kDefaultSampleRate;
    bool loop = false; // made to loop: its last sample runs on into its first

    double lengthSeconds() const { return double(samples.size()) / sampleRate; }
};

} // namespace pr
