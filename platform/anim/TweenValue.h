#pragma once
// A tween's end value: one to four floats. In data files: a number, an
// array of up to four numbers, or a colour string "#rrggbb(aa)".
#include "platform/core/FieldTraits.h"

#include <array>

namespace pr {

struct TweenValue {
    std::array<float, 4> values{};
    int count = 0;  // 0: not given

    TweenValue() = default;
    TweenValue(float v) : values{v}, count(1) {}
    TweenValue(const Vec2& v) : values{v.x, v.y}, count(2) {}
    TweenValue(const Vec3& v) : values{v.x, v.y, v.z}, count(3) {}
    TweenValue(const Color& c) : values{c.r, c.g, c.b, c.a}, count(4) {}
    static TweenValue of(const float* v, int n);

    float operator[](int i) const { return values[static_cast<size_t>(i)]; }
    // The value spread over `channels`: a single number fills them all
    // (a uniform scale). False when the counts do not fit.
    bool widen(int channels, TweenValue& out) const;
};

template <>
struct FieldTraits<TweenValue> : CopyByValue<TweenValue> {
    static const char* name() { return "tween value"; }
    static std::string read(TweenValue& out, const nlohmann::json& j, LoadContext& ctx);
};

} // namespace pr
