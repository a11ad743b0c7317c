/*
 * One table describes every option, and stored() turns whatever the preferences hold into a value
 * from that option's list. get, step and shownValue all build on it, so they agree on the current
 * value even when the stored one is missing or off the list. Text size and volumes must also be
 * pushed to the runtime by apply, which step does after each write.
 */
#include "shell/GameOptions.h"

#include "platform/audio/AudioSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace GameOptions {
namespace {

// Must stay above kOptions, whose rows copy it while they are initialised in order.
const std::vector<std::string_view> kOffOn = {"关", "开"};

// Each fallback must be in its row's values, and a Names row needs one name per value: step and
// shownValue use the found index without checking it for -1.
const std::array<Option, 17> kOptions = {{
    {AimSensitivity, "瞄准灵敏度", {0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2}, 1, Shown::Factor},
    {InvertAim, "反转上下瞄准", {0, 1}, 0, Shown::Names, kOffOn, true},
    {TiltAim, "重力感应瞄准", {0, 1}, 0, Shown::Names, kOffOn, true},
    {FireOnLift, "开火方式", {0, 1}, 0, Shown::Names, {"开火按钮", "抬起手指"}, true},
    {SlowMotion, "慢动作", {0, 1, 2}, 0, Shown::Names, {"完整", "缩短", "关闭"}, true},
    {TextSize, "文字大小", {100, 125, 150}, 100, Shown::Percent, {}, true},
    {ColourSafe, "色盲友好模式", {0, 1}, 0, Shown::Names, kOffOn, true},
    {MusicVolume, "音乐音量", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1}, 1, Shown::Percent},
    {EffectsVolume, "音效音量", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1}, 1, Shown::Percent},
    // The driving game shows arrows for a missing or unknown scheme.
    {ControlScheme, "驾驶操控", {1, 2}, 1, Shown::Names, {"方向键", "方向盘"}, true},
    {TiltSteering, "重力感应转向", {0, 1}, 0, Shown::Names, kOffOn, true},
    {TiltSensitivity, "转向灵敏度", {50, 75, 100, 125, 150, 175, 200}, 100, Shown::Percent, {}, true},
    {TiltDeadZone, "转向死区", {0, 2, 5, 8, 10, 12, 15}, 5, Shown::Degrees, {}, true},
    {AutoAccelerate, "自动加速", {0, 1}, 0, Shown::Names, kOffOn, true},
    {ChaseDistance, "追车镜头距离", {0, 1, 2}, 1, Shown::Names, {"近", "中", "远"}, true},
    {CameraShake, "镜头震动", {0, 1}, 1, Shown::Names, kOffOn, true},
    {MapNorthUp, "小地图北方朝上", {0, 1}, 0, Shown::Names, kOffOn, true},
}};

// The index of the list's value nearest to `value`; -1 when none is close.
int indexOf(const Option& o, float value) {
    // The tolerance absorbs float rounding and is far smaller than the gap between neighbouring
    // values, so at most one can match.
    for (size_t i = 0; i < o.values.size(); ++i)
        if (std::abs(o.values[i] - value) < 1e-3f) return static_cast<int>(i);
    return -1;
}

float nearest(const Option& o, float value) {
    // On a tie the earlier value stays: a dead zone of 9 becomes 8, not 10.
    float best = o.values.front();
    for (float v : o.values)
        if (std::abs(v - value) < std::abs(best - value)) best = v;
    return best;
}

float stored(const Option& o) {
    if (!pr::Prefs::hasKey(o.key)) return o.fallback;
    const float v = o.integer ? static_cast<float>(pr::Prefs::getInt(o.key)) : pr::Prefs::getFloat(o.key);
    if (indexOf(o, v) >= 0) return v;
    // Names have no meaningful distance, so a slow-motion value of 7 becomes the default, while a
    // text size of 110 becomes 100. NaN and infinity also take the default.
    return o.shown == Shown::Names || !std::isfinite(v) ? o.fallback : nearest(o, v);
}

} // namespace

std::span<const Option> all() { return kOptions; }

const Option* find(std::string_view key) {
    for (const Option& o : kOptions)
        if (o.key == key) return &o;
    return nullptr;
}

float get(std::string_view key) {
    const Option* o = find(key);
    return o ? stored(*o) : 0.0f;
}

float step(std::string_view key, int steps) {
    const Option* o = find(key);
    if (!o) return 0.0f;
    const int last = static_cast<int>(o->values.size()) - 1;
    // Steps count from the corrected value: a stored text size of 110 counts as 100, so one step
    // up stores 125. At either end a further step stores the same value again.
    const int at = std::clamp(indexOf(*o, stored(*o)) + steps, 0, last);
    const float v = o->values[at];
    if (o->integer) pr::Prefs::setInt(o->key, static_cast<int>(v));
    else pr::Prefs::setFloat(o->key, v);
    apply();
    return v;
}

std::string shownValue(std::string_view key) {
    const Option* o = find(key);
    if (!o) return {};
    const float v = stored(*o);
    char text[32];
    switch (o->shown) {
    case Shown::Names: return std::string(o->names[indexOf(*o, v)]);
    case Shown::Factor: std::snprintf(text, sizeof text, "%gx", v); break;
    // Integer options already hold percent, while the volumes hold fractions, so 0.7 is multiplied
    // to read 70%. Rounding keeps a float error from showing one less.
    case Shown::Percent: std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(o->integer ? v : v * 100))); break;
    case Shown::Degrees: std::snprintf(text, sizeof text, "%d°", static_cast<int>(std::lround(v))); break;
    }
    return text;
}

float aimSensitivity() { return get(AimSensitivity); }
bool invertAim() { return get(InvertAim) != 0; }
bool tiltAim() { return get(TiltAim) != 0; }
bool fireOnLift() { return get(FireOnLift) != 0; }
// The cast relies on the row's values 0, 1 and 2 matching the enum's numbers.
SlowMotionLength slowMotion() { return static_cast<SlowMotionLength>(static_cast<int>(get(SlowMotion))); }
float slowMotionScale(float designed) {
    switch (slowMotion()) {
    case SlowMotionLength::Full: return designed;
    // A designed scale of 0.2 becomes 0.6; 0.5 would give 1.5 and is held at normal speed.
    case SlowMotionLength::Short: return std::min(1.0f, designed * 3);
    case SlowMotionLength::Off: break;
    }
    return 1.0f;
}

float textScale() { return get(TextSize) / 100.0f; }
bool colourSafe() { return get(ColourSafe) != 0; }

void apply() {
    pr::ui::Text::textScale = textScale();
    pr::AudioSource::setGroupVolumes(get(MusicVolume), get(EffectsVolume));
}

} // namespace GameOptions
