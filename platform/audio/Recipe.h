#pragma once
// A sound recipe: the few lines of data from which a clip is synthesised.
//
// A recipe file (content/audio/<name>.json, comments allowed) is one clip:
//
//   {
//     "length": 0.6,        // seconds; or "beats" together with "tempo"
//     "tempo": 120,         // beats per minute, for note sequences
//     "beats": 16,          // clip length in beats (instead of "length")
//     "loop": false,        // looping clip: the end joins the start
//     "peak": 0.8,          // the loudest sample is scaled to this (0..1]
//     "layers": [ layer, ... ]
//   }
//
// A layer is one instrument playing one or more notes; the layers are summed:
//
//   "wave":     "sine" | "square" | "saw" | "triangle" | "noise"   (required)
//   "freq":     Hz of the tone. For "noise" it is the rate of new random values
//               (smoothly joined): low rates rumble, no "freq" is white noise.
//   "partials": [[ratio, amplitude], ...] the wave at several frequency ratios,
//               summed: harmonics for drones, inharmonic ratios for bells and
//               metal, ratios near 1 for a detuned chorus. Default [[1, 1]].
//   "bend":     frequency ratio reached at the end of the bend (0.5 falls an
//               octave), exponentially; "bendTime": its seconds (default: the
//               note's length).
//   "attack":   seconds of linear rise (default 0.001)
//   "decay":    seconds for the level to fall by 1/e towards "sustain"
//               (default: no decay)
//   "sustain":  level the decay settles at, 0..1 (default 0)
//   "release":  seconds of linear fade after the note ends (default 0.005)
//   "lowpass", "highpass": one-pole filter cut-offs in Hz; both make a band-pass
//   "gain":     linear level of the layer (default 1)
//   "start":    seconds from the clip start to the first note (default 0)
//   "length":   seconds one note is held (default: to the end of the clip)
//   "notes":    a sequence instead of one note, e.g. "C4 E4 G4+B4 - . x |";
//               one token per step: a note name (C4, F#3, Bb2), notes joined by
//               '+' (a chord), 'x' (the layer's "freq"), '-' (hold the last
//               note one more step), '.' (a rest); '|' only helps the eye.
//               Needs the clip's "tempo".
//   "step":     beats per token of "notes" (default 1)
//   "repeat":   {"count": n, "every": seconds, "gain": g, "pitch": p}: the notes
//               again n times in all, each time "every" later (default for a
//               sequence: its own length), with the level times g and the
//               frequency times p (both default 1).
//
// In a looping clip, whatever sounds past the end (a release, a held note)
// continues at the start. A drone held over the whole loop with "attack" equal
// to "release" therefore crossfades its end into its start.
//
// Times are at most 120 s and every note must start before the clip ends.
// Unknown fields are errors, so a misspelt field never goes unnoticed.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pr {

// A recipe field that is missing, mistyped or out of range; field() is its path
// inside the recipe, e.g. "layers[2].decay".
class RecipeError : public std::runtime_error {
public:
    RecipeError(std::string field, std::string problem);
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }

private:
    std::string field_;
    std::string problem_;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Partial {
    double ratio = 1;
    double amplitude = 1;
};

// How one layer sounds, whatever notes it plays.
struct Instrument {
    Wave wave = Wave::Sine;
    std::vector<Partial> partials{Partial{}};
    double bend = 1;
    double bendTime = 0; // 0: the note's length
    double attack = 0.001;
    double decay = 0; // 0: no decay
    double sustain = 0;
    double release = 0.005;
    double lowpass = 0;  // 0: off
    double highpass = 0; // 0: off
    double gain = 1;
};

// One note of a layer, in seconds from the clip start.
struct Note {
    double start = 0;
    double length = 0;
    double freq = 0; // 0 on a noise layer: white noise
    double gain = 1;
};

struct Layer {
    Instrument instrument;
    std::vector<Note> notes;
};

struct Recipe {
    double length = 0;
    bool loop = false;
    double peak = 0.8;
    std::vector<Layer> layers;

    // Reads a parsed recipe file; throws RecipeError naming the bad field.
    static Recipe fromJson(const nlohmann::json& json);
};

} // namespace pr
