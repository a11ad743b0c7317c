#pragma once
// Keyframes of one or more float channels over time. Before the first key
// the first value holds, after the last key the last one.
#include <cstddef>
#include <vector>

namespace pr {

// How a curve moves between two keys: straight, held until the next key,
// or eased in and out.
enum class Interpolation { Linear, Step, Smooth };

class Curve {
public:
    Curve(int channels, Interpolation interpolation) : channels_(channels), interpolation_(interpolation) {}

    // Keys must come in increasing time order.
    void addKey(float time, const float* values);
    void evaluate(float time, float* out) const;

    int channels() const { return channels_; }
    int keyCount() const { return static_cast<int>(times_.size()); }
    Interpolation interpolation() const { return interpolation_; }

private:
    int channels_;
    Interpolation interpolation_;
    std::vector<float> times_;
    std::vector<float> values_;  // channels_ per key

    const float* valuesAt(std::size_t key) const { return values_.data() + key * static_cast<std::size_t>(channels_); }
};

} // namespace pr
