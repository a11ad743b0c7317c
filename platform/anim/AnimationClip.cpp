/*
 * Turns clip JSON into an AnimationClip and maps elapsed play time onto the clip's own time.
 * Reading goes top down: read takes the clip object and hands each entry of its arrays to
 * readCurve or readEvent, which report to the shared DataReader and return nothing for a bad
 * entry. A bad entry does not stop the ones after it, so one pass can collect errors from several
 * entries. Whether a clip comes out is decided at the end, by comparing the reader's error count
 * with the count at the start.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/BoundProperty.h"
#include "platform/core/DataReader.h"

#include <algorithm>

namespace pr {
namespace {

using nlohmann::json;

// The match is exact, so "Linear" is unknown. The empty result lets the caller report the text
// together with its place in the file.
std::optional<Interpolation> interpolationNamed(const std::string& name) {
    if (name == "linear") return Interpolation::Linear;
    if (name == "step") return Interpolation::Step;
    if (name == "smooth") return Interpolation::Smooth;
    return std::nullopt;
}

// A key's value: one number (or bool) per channel; a single channel may be written bare.
bool readKeyValue(const json& v, int channels, float* out) {
    // Bools become 1 or 0, so on/off curves share the float storage of the other curves.
    auto one = [](const json& x, float& o) {
        if (x.is_boolean()) o = x.get<bool>() ? 1.0f : 0.0f;
        else if (x.is_number()) o = x.get<float>();
        else return false;
        return true;
    };
    // A bare value is not spread over several channels: 1 is accepted for a single channel but
    // refused for a four-channel colour.
    if (!v.is_array()) return channels == 1 && one(v, out[0]);
    // The exact match also bounds the writes to out. A single channel may still be written as a
    // one-element array.
    if (static_cast<int>(v.size()) != channels) return false;
    for (int i = 0; i < channels; ++i)
        if (!one(v[static_cast<size_t>(i)], out[i])) return false;
    return true;
}

// Gives up at the first fault that leaves the curve unusable; `where` grows with each level so
// that a message names the exact key.
std::optional<ClipCurve> readCurve(const json& j, DataReader& r, const std::string& where) {
    if (!r.isObject(j, where)) return std::nullopt;
    r.checkKeys(j, {"path", "property", "interpolation", "keys"}, where);
    const std::string path = r.text(j, "path", where, "");
    const auto propertyText = r.text(j, "property", where);
    if (!propertyText) return std::nullopt;
    PropertyPath property;
    if (std::string err = PropertyPath::parse(*propertyText, property); !err.empty()) {
        r.error(DataReader::join(where, "property"), err);
        return std::nullopt;
    }
    // The name is checked even for an active curve, whose mode is replaced below, so a misspelling
    // there is still an error.
    const std::string interpName = r.text(j, "interpolation", where, "linear");
    auto interpolation = interpolationNamed(interpName);
    if (!interpolation) {
        r.error(DataReader::join(where, "interpolation"), "unknown interpolation \"" + interpName + "\" (linear, step, smooth)");
        return std::nullopt;
    }
    // Switching objects on and off has no in-between.
    if (property.kind == PropertyPath::Kind::Active) interpolation = Interpolation::Step;

    const json* keys = r.array(j, "keys", where, true);
    if (!keys) return std::nullopt;
    const std::string keysWhere = DataReader::join(where, "keys");
    if (keys->empty()) {
        r.error(keysWhere, "a curve needs at least one key");
        return std::nullopt;
    }
    ClipCurve curve{path, property, Curve(property.channelCount, *interpolation)};
    float lastTime = 0;
    for (size_t i = 0; i < keys->size(); ++i) {
        const std::string keyWhere = DataReader::index(keysWhere, i);
        const json& k = (*keys)[i];
        if (!r.isObject(k, keyWhere)) return std::nullopt;
        r.checkKeys(k, {"time", "value"}, keyWhere);
        const auto time = r.number(k, "time", keyWhere);
        if (!time) return std::nullopt;
        // Equal times pass: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 fails at the third key. The
        // first key is exempt because lastTime holds no real key yet.
        if (i > 0 && *time < lastTime) {
            r.error(DataReader::join(keyWhere, "time"), "keys must be in time order");
            return std::nullopt;
        }
        // Sized for the widest property, so one buffer serves any channel count; a narrower
        // property leaves the rest at zero.
        float values[BoundProperty::kMaxChannels] = {};
        if (!k.contains("value") || !readKeyValue(k["value"], property.channelCount, values)) {
            r.error(DataReader::join(keyWhere, "value"),
                    "expected " + std::to_string(property.channelCount) + " number(s) for " + property.text);
            return std::nullopt;
        }
        curve.curve.addKey(*time, values);
        lastTime = *time;
    }
    return curve;
}

// Integers are tested before numbers in general, since is_number is true for both: 1 becomes an
// int argument, 1.0 a float.
std::optional<MethodArg> readArgument(const json& j) {
    if (j.is_number_integer()) return MethodArg(j.get<int>());
    if (j.is_number()) return MethodArg(j.get<float>());
    if (j.is_string()) return MethodArg(j.get<std::string>());
    if (j.is_boolean()) return MethodArg(j.get<bool>());
    return std::nullopt;
}

std::optional<ClipEvent> readEvent(const json& j, DataReader& r, const std::string& where) {
    if (!r.isObject(j, where)) return std::nullopt;
    r.checkKeys(j, {"time", "function", "argument"}, where);
    const auto time = r.number(j, "time", where);
    const auto function = r.text(j, "function", where);
    // Both fields are read before either is tested, so an event lacking both can have both
    // reported in one pass.
    if (!time || !function) return std::nullopt;
    ClipEvent e{*time, *function, {}};
    // Without the key the argument stays default-constructed. An explicit null counts as present
    // and is refused, as are arrays and objects.
    if (j.contains("argument")) {
        auto arg = readArgument(j["argument"]);
        if (!arg) {
            r.error(DataReader::join(where, "argument"), "expected a number, string or bool");
            return std::nullopt;
        }
        e.argument = *arg;
    }
    return e;
}

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::read(const json& j, DataReader& r, const std::string& where) {
    if (!r.isObject(j, where)) return nullptr;
    // The reader may already hold errors from before this call; only those added from here on make
    // this clip fail.
    const size_t errorsBefore = r.errorCount();
    r.checkKeys(j, {"duration", "loop", "curves", "events"}, where);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = r.file();
    if (const auto duration = r.number(j, "duration", where)) {
        // Events are found loop by loop; a looping clip much shorter than a
        // frame would pass millions of loops in one.
        if (*duration < kMinDuration)
            r.error(DataReader::join(where, "duration"), "must be at least " + std::to_string(kMinDuration).substr(0, 4) + " s");
        // Stored even when too short, but the error above then makes the function return null. A
        // clip returned from here therefore has at least kMinDuration to divide by in localTime
        // and in the event walk.
        clip->duration = *duration;
    }
    clip->loop = r.flag(j, "loop", where, false);
    if (const json* curves = r.array(j, "curves", where, false))
        for (size_t i = 0; i < curves->size(); ++i)
            if (auto c = readCurve((*curves)[i], r, DataReader::index(DataReader::join(where, "curves"), i)))
                clip->curves.push_back(std::move(*c));
    if (const json* events = r.array(j, "events", where, false))
        for (size_t i = 0; i < events->size(); ++i)
            if (auto e = readEvent((*events)[i], r, DataReader::index(DataReader::join(where, "events"), i)))
                clip->events.push_back(std::move(*e));
    // Events, unlike keys, may be listed in any order. The sort is stable so that events with the
    // same time fire in the order the file gives them.
    std::stable_sort(clip->events.begin(), clip->events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return r.errorCount() == errorsBefore ? clip : nullptr;
}

// Reads a clip from text in memory; `file` opens no file here, but labels the reader and becomes
// the clip's name.
std::shared_ptr<AnimationClip> AnimationClip::parse(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
    DataReader r(file, errors);
    auto j = r.parse(text);
    return j ? read(*j, r, "") : nullptr;
}

// `looping` is the caller's choice and need not match the clip's own loop flag. Without it the
// ends hold: at a duration of 0.5, an elapsed 0.8 gives 0.5.
float AnimationClip::localTime(float elapsed, bool looping) const {
    if (!looping) return std::clamp(elapsed, 0.0f, duration);
    const float t = std::fmod(elapsed, duration);
    // fmod keeps the sign of its first argument, so backward time needs a shift: with a duration
    // of 0.5, -0.2 becomes 0.3. Exactly one duration gives 0, the start of the next loop.
    return t < 0 ? t + duration : t;
}

} // namespace pr
