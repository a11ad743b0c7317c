#pragma once
// A clip: curves that drive properties of an object and of the objects
// below it, over `duration` seconds, and events that call operations by
// name at given times. The file format (JSON, comments allowed):
//
//   { "duration": 0.5, "loop": false,
//     "curves": [
//       { "path": "Panel", "property": "transform.localPosition.x",
//         "interpolation": "smooth",            // "linear" (default), "step", "smooth"
//         "keys": [ { "time": 0, "value": -800 }, { "time": 0.5, "value": 0 } ] },
//       { "path": "Panel/Badge", "property": "active",   // always a step curve
//         "keys": [ { "time": 0, "value": false }, { "time": 0.25, "value": true } ] },
//       { "path": "", "property": "Image.color",          // all channels: an array per key
//         "keys": [ { "time": 0, "value": [1, 1, 1, 0] }, { "time": 0.5, "value": [1, 1, 1, 1] } ] }
//     ],
//     "events": [ { "time": 0.5, "function": "onShown", "argument": 1 } ] }
//
// "path" is a child path below the animated object ("" for the object itself);
// "property" is described in PropertyPath.h. An event calls the registered
// operation of that name on every component of the animated object that has
// one; "argument" (optional) is a number, string or bool.
#include "platform/anim/Curve.h"
#include "platform/anim/PropertyPath.h"
#include "platform/core/TypeInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace pr {

class DataReader;

struct ClipCurve {
    std::string path;
    PropertyPath property;
    Curve curve;
};

struct ClipEvent {
    float time = 0;
    std::string function;
    MethodArg argument;
};

class AnimationClip {
public:
    static constexpr float kMinDuration = 0.01f;  // seconds

    std::string name;  // the file it came from, for messages
    float duration = 1;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // by time

    // Reads a clip object; nullptr when anything in it is malformed (errors go to the reader).
    static std::shared_ptr<AnimationClip> read(const nlohmann::json& j, DataReader& reader, const std::string& where);
    static std::shared_ptr<AnimationClip> parse(const std::string& text, const std::string& file, std::vector<std::string>& errors);

    // The time inside the clip after playing `elapsed` seconds from its start.
    float localTime(float elapsed, bool looping) const;
    // Calls f(event) for each event passed while playing from `from` to `to`
    // seconds of elapsed time: (from, to], or [from, to] when `includeFrom`.
    template <class F>
    void forEachEventPassed(float from, float to, bool includeFrom, bool looping, F&& f) const;

private:
    bool passed(float eventTime, float from, float to, bool includeFrom) const {
        return (eventTime > from || (includeFrom && eventTime == from)) && eventTime <= to;
    }
};

template <class F>
void AnimationClip::forEachEventPassed(float from, float to, bool includeFrom, bool looping, F&& f) const {
    if (events.empty() || to < from) return;
    if (!looping) {
        for (const ClipEvent& e : events)
            if (passed(e.time, from, to, includeFrom)) f(e);
        return;
    }
    // Each loop passes the events again; an event at the very end of one
    // loop and one at the start of the next are distinct.
    const int firstLoop = static_cast<int>(std::floor(from / duration));
    const int lastLoop = static_cast<int>(std::floor(to / duration));
    for (int loop = firstLoop; loop <= lastLoop; ++loop)
        for (const ClipEvent& e : events)
            if (passed(e.time + static_cast<float>(loop) * duration, from, to, includeFrom)) f(e);
}

} // namespace pr
