/*
 * Builds tween end values from floats or JSON and fits them to a property's channel count. read
 * fills local values first, so out keeps its old content when an error is returned.
 */
#include "platform/anim/TweenValue.h"

namespace pr {

// n must be at most 4, the size of values.
TweenValue TweenValue::of(const float* v, int n) {
    TweenValue out;
    for (int i = 0; i < n; ++i) out.values[static_cast<size_t>(i)] = v[i];
    out.count = n;
    return out;
}

bool TweenValue::widen(int channels, TweenValue& out) const {
    // A single 2 widened to three channels gives 2, 2, 2, but two values do not fit three
    // channels, nor does a value that was not given.
    if (count != 1 && count != channels) return false;
    out.count = channels;
    for (int i = 0; i < channels; ++i) out.values[static_cast<size_t>(i)] = values[count == 1 ? 0 : static_cast<size_t>(i)];
    return true;
}

std::string FieldTraits<TweenValue>::read(TweenValue& out, const nlohmann::json& j, LoadContext& ctx) {
    const char* expected = "a number, an array of 1 to 4 numbers or a colour";
    if (j.is_number()) {
        out = TweenValue(j.get<float>());
        return "";
    }
    if (j.is_string()) {
        Color c;
        if (std::string err = FieldTraits<Color>::read(c, j, ctx); !err.empty()) return err;
        out = TweenValue(c);
        return "";
    }
    if (!j.is_array() || j.empty() || j.size() > 4) return describeExpected(expected, j);
    float v[4];
    if (std::string err = readFloats(v, static_cast<int>(j.size()), j, expected); !err.empty()) return err;
    out = TweenValue::of(v, static_cast<int>(j.size()));
    return "";
}

} // namespace pr
