/*
 * Keeps keys as parallel arrays, one time and channels_ floats per key, and samples them by binary
 * search. evaluate writes channels_ floats to out, or leaves it untouched when there are no keys.
 */
#include "platform/anim/Curve.h"

#include <algorithm>

namespace pr {

void Curve::addKey(float time, const float* values) {
    times_.push_back(time);
    values_.insert(values_.end(), values, values + channels_);
}

void Curve::evaluate(float time, float* out) const {
    if (times_.empty()) return;
    // The first key after `time`; the segment is [next - 1, next].
    const size_t next = static_cast<size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
    if (next == 0 || next == times_.size()) {
        const float* v = valuesAt(next == 0 ? 0 : times_.size() - 1);
        std::copy(v, v + channels_, out);
        return;
    }
    // With ordered keys upper_bound ensures t0 <= time < t1, so the divisor below is never zero,
    // even when keys share a time.
    const float t0 = times_[next - 1], t1 = times_[next];
    float f = (time - t0) / (t1 - t0);
    if (interpolation_ == Interpolation::Step) f = 0;
    if (interpolation_ == Interpolation::Smooth) f = f * f * (3 - 2 * f);
    const float* a = valuesAt(next - 1);
    const float* b = valuesAt(next);
    for (int i = 0; i < channels_; ++i) out[i] = a[i] + (b[i] - a[i]) * f;
}

} // namespace pr
