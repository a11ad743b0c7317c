/*
 * Turns parsed JSON into a Recipe and stops at the first bad field, throwing a RecipeError that
 * carries the field's path. Each JSON object gets its own FieldReader, which range-checks values
 * and records the keys it was asked for, so finish() has to come after the last read. fromJson
 * settles tempo and clip length before the layers, which need them to turn steps into seconds and
 * to check where notes start. Each layer then gets its instrument, its notes from a sequence or a
 * single tone, and last its repeats.
 */
#include "platform/audio/Recipe.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <sstream>

namespace pr {

// The base class is initialised first, so what() is built from both strings before they are moved
// into the members.
RecipeError::RecipeError(std::string field, std::string problem)
    : std::runtime_error(field + ": " + problem), field_(std::move(field)), problem_(std::move(problem)) {}

namespace {

using nlohmann::json;

std::string formatNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Reads the fields of one JSON object, checking types and ranges, and remembers
// which fields were read so that finish() can reject the rest.
class FieldReader {
public:
    FieldReader(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) {
            throw RecipeError(path_.empty() ? "recipe" : path_, "must be an object");
        }
    }

    std::string pathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    // Marks the key as read even when it is absent. The pointer leads into the JSON object itself,
    // so it lives only as long as that object.
    const json* find(const std::string& key) {
        read_.insert(key);
        auto found = object_.find(key);
        return found == object_.end() ? nullptr : &*found;
    }

    // Does not mark the key as read: a key that is only tested here still fails in finish(). That
    // is how "step" without "notes" is rejected.
    bool has(const std::string& key) const { return object_.contains(key); }

    // The fallback is returned without a range check, so it may lie outside min..max. "lowpass"
    // uses this: absent gives 0 (off), while a written 0 is rejected because the minimum is 1.
    double number(const std::string& key, double fallback, double min, double max) {
        const json* value = find(key);
        return value ? checkedNumber(*value, pathOf(key), min, max) : fallback;
    }

    double requiredNumber(const std::string& key, double min, double max) {
        if (!has(key)) {
            throw RecipeError(pathOf(key), "missing");
        }
        // The fallback 0 is never used, since the key is known to exist here.
        return number(key, 0, min, max);
    }

    bool boolean(const std::string& key, bool fallback) {
        const json* value = find(key);
        if (!value) {
            return fallback;
        }
        if (!value->is_boolean()) {
            throw RecipeError(pathOf(key), "must be true or false");
        }
        return value->get<bool>();
    }

    std::string string(const std::string& key) {
        const json* value = find(key);
        // Absent and mistyped values share this branch; the null test picks the message.
        if (!value || !value->is_string()) {
            throw RecipeError(pathOf(key), value ? "must be a string" : "missing");
        }
        return value->get<std::string>();
    }

    void finish() const {
        for (const auto& item : object_.items()) {
            if (!read_.contains(item.key())) {
                throw RecipeError(pathOf(item.key()), "unknown field");
            }
        }
    }

    // Both bounds are allowed values. The type is tested first because get<double>() on a string
    // would throw the JSON library's own error, without the field path.
    static double checkedNumber(const json& value, const std::string& path, double min, double max) {
        if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
            throw RecipeError(path, "must be a number from " + formatNumber(min) + " to " + formatNumber(max));
        }
        return value.get<double>();
    }

private:
    // A reference, not a copy: the JSON has to outlive the reader.
    const json& object_;
    std::string path_;
    std::set<std::string> read_;
};

constexpr double kMaxSeconds = 120;
constexpr double kMaxHz = 20000;

Wave waveNamed(const std::string& name, const std::string& path) {
    static const std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
    for (const auto& [waveName, wave] : kWaves) {
        // Compares the text exactly, so "Sine" is unknown.
        if (name == waveName) {
            return wave;
        }
    }
    throw RecipeError(path, "unknown wave \"" + name + "\" (sine, square, saw, triangle or noise)");
}

std::vector<Partial> readPartials(const json& value, const std::string& path) {
    // An empty list is refused, so an instrument read from JSON has at least one partial.
    if (!value.is_array() || value.empty()) {
        throw RecipeError(path, "must be a list of [ratio, amplitude] pairs");
    }
    std::vector<Partial> partials;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string itemPath = path + "[" + std::to_string(i) + "]";
        if (!value[i].is_array() || value[i].size() != 2) {
            throw RecipeError(itemPath, "must be a [ratio, amplitude] pair");
        }
        partials.push_back({FieldReader::checkedNumber(value[i][0], itemPath, 0.01, 64),
                            FieldReader::checkedNumber(value[i][1], itemPath, 0, 10)});
    }
    return partials;
}

// Starts from the Instrument defaults, so an absent "partials" keeps the single [1, 1] and attack
// and release fall back to the values in the struct. It leaves finish() to readLayer, which reads
// more keys through the same reader.
Instrument readInstrument(FieldReader& fields) {
    Instrument instrument;
    instrument.wave = waveNamed(fields.string("wave"), fields.pathOf("wave"));
    if (const json* partials = fields.find("partials")) {
        instrument.partials = readPartials(*partials, fields.pathOf("partials"));
    }
    instrument.bend = fields.number("bend", 1, 0.01, 100);
    instrument.bendTime = fields.number("bendTime", 0, 0, kMaxSeconds);
    instrument.attack = fields.number("attack", instrument.attack, 0, kMaxSeconds);
    instrument.decay = fields.number("decay", 0, 0, kMaxSeconds);
    instrument.sustain = fields.number("sustain", 0, 0, 1);
    instrument.release = fields.number("release", instrument.release, 0, kMaxSeconds);
    instrument.lowpass = fields.number("lowpass", 0, 1, kMaxHz);
    instrument.highpass = fields.number("highpass", 0, 1, kMaxHz);
    instrument.gain = fields.number("gain", 1, 0, 10);
    return instrument;
}

// "C4", "F#3", "Bb2" in Hz (A4 = 440); 0 when the text is no note name.
double noteFrequency(const std::string& name) {
    // Semitones above C, because octave numbers change at C: A is 9 and B is 11 within the octave
    // that C opens.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return 0;
    }
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t digits = 1;
    if (name[1] == '#' || name[1] == 'b') {
        // May leave 0..11, which the sum below handles: "Cb4" gives -1 and so 59, the same key as
        // B3.
        semitone += name[1] == '#' ? 1 : -1;
        digits = 2;
    }
    // Exactly one octave digit has to follow the letter and sign, so octaves run from 0 to 9. The
    // size test comes first and keeps "C#" from being indexed past its last character.
    if (digits + 1 != name.size() || name[digits] < '0' || name[digits] > '9') {
        return 0;
    }
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 12 * 5 + 9 = 69, which the next line maps to 440 Hz.
    const int midi = 12 * (name[digits] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// An empty piece between two separators is kept, so "C4++E4" yields an empty name that
// tokenFrequencies rejects.
std::vector<std::string> splitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

// What the notes of a layer play when their token is 'x'.
struct OwnPitch {
    // 0 means "freq" was not given; a written one is at least 1.
    double freq = 0;
    bool noise = false; // a noise layer without "freq" plays white noise
};

// The sounding frequencies of one token.
std::vector<double> tokenFrequencies(const std::string& token, OwnPitch own, const std::string& path) {
    std::vector<double> freqs;
    for (const std::string& name : splitOn(token, '+')) {
        if (name == "x" && own.freq == 0 && !own.noise) {
            throw RecipeError(path, "'x' needs the layer's \"freq\"");
        }
        const double freq = name == "x" ? own.freq : noteFrequency(name);
        // noteFrequency returns 0 for text that is no note. For 'x' a 0 is legitimate: it got past
        // the check above only on a noise layer, where it means white noise.
        if (freq == 0 && name != "x") {
            throw RecipeError(path, "\"" + token + "\" is not a note (C4, F#3, Bb2, x, '-' or '.')");
        }
        freqs.push_back(freq);
    }
    return freqs;
}

struct Sequence {
    std::vector<Note> notes;
    // Seconds covered by all steps, rests and holds included; the default distance between
    // repeats.
    double length = 0;
};

// Walks the tokens with a clock that moves one step per token. With steps of 0.5 s from 0, "C4 - .
// E4" gives C4 at 0 lasting 1.0 s, E4 at 1.5 lasting 0.5 s, and a length of 2.0 s.
Sequence readSequence(const std::string& text, double start, double stepSeconds, OwnPitch own,
                      const std::string& path) {
    Sequence sequence;
    std::size_t heldFrom = 0; // first note of the chord a '-' extends
    std::istringstream tokens(text);
    double time = start;
    for (std::string token; tokens >> token;) {
        if (token == "|") {
            // Skips the clock advance at the bottom of the loop, so a bar line takes no time.
            continue;
        }
        if (token == "-") {
            // After a rest, or before the first note, heldFrom equals the note count and nothing
            // is lengthened; the '-' then passes as one more silent step.
            for (std::size_t i = heldFrom; i < sequence.notes.size(); ++i) {
                sequence.notes[i].length += stepSeconds;
            }
        } else if (token == ".") {
            heldFrom = sequence.notes.size();
        } else {
            // Taken before the chord is added, so it indexes the chord's first note and a later
            // '-' extends all of its notes.
            heldFrom = sequence.notes.size();
            for (double freq : tokenFrequencies(token, own, path)) {
                sequence.notes.push_back({time, stepSeconds, freq, 1});
            }
        }
        time += stepSeconds;
    }
    // The clock has not moved when the text is empty or holds only '|'.
    if (time == start) {
        throw RecipeError(path, "has no steps");
    }
    sequence.length = time - start;
    return sequence;
}

void applyRepeat(FieldReader& repeat, std::vector<Note>& notes, double sequenceLength) {
    const double count = repeat.requiredNumber("count", 1, 1000);
    // The count is read as a double, so 2.5 passes the range check and has to be refused here.
    if (count != std::floor(count)) {
        throw RecipeError(repeat.pathOf("count"), "must be a whole number");
    }
    // A single note arrives with length 0 and has no natural period, so "every" is then required.
    const double every = sequenceLength > 0 ? repeat.number("every", sequenceLength, 0, kMaxSeconds)
                                            : repeat.requiredNumber("every", 0, kMaxSeconds);
    const double gain = repeat.number("gain", 1, 0, 10);
    const double pitch = repeat.number("pitch", 1, 0.01, 100);
    repeat.finish();
    // Repeats are built from this copy: appending to the vector being walked would invalidate the
    // iteration.
    const std::vector<Note> once = notes;
    for (int k = 1; k < int(count); ++k) {
        for (Note note : once) {
            // Each repeat is computed from the original note, not from the previous repeat. With
            // count 3, every 0.5 and pitch 2, a 100 Hz note at 0 also sounds at 0.5 s with 200 Hz
            // and at 1.0 s with 400 Hz. A frequency of 0 stays 0, so white noise stays white.
            note.start += k * every;
            note.freq *= std::pow(pitch, k);
            note.gain *= std::pow(gain, k);
            notes.push_back(note);
        }
    }
}

// A note after the end would be cut from a one-shot and misplaced in a loop.
void checkNotesStartInClip(const std::vector<Note>& notes, double clipLength, const std::string& path) {
    for (const Note& note : notes) {
        // The end itself is already outside. Rests create no notes, so a sequence may run past the
        // end in silence.
        if (note.start >= clipLength) {
            throw RecipeError(path, "a note starts at " + formatNumber(note.start) + " s, not before the clip's end at " +
                                        formatNumber(clipLength) + " s");
        }
    }
}

Layer readLayer(FieldReader& fields, double clipLength, double tempo) {
    Layer layer;
    layer.instrument = readInstrument(fields);
    const bool noise = layer.instrument.wave == Wave::Noise;
    const double freq = fields.number("freq", 0, 1, kMaxHz);
    // A start equal to the clip length passes this range but is refused by checkNotesStartInClip.
    const double start = fields.number("start", 0, 0, clipLength);
    double sequenceLength = 0;
    if (fields.has("notes")) {
        // 0 means no tempo was given; this has to be caught before the division below.
        if (tempo == 0) {
            throw RecipeError(fields.pathOf("notes"), "needs the clip's \"tempo\"");
        }
        // Beats to seconds: a step of 0.5 at tempo 120 is 0.5 * 60 / 120 = 0.25 s.
        const double step = fields.number("step", 1, 1.0 / 64, 64) * 60 / tempo;
        Sequence sequence = readSequence(fields.string("notes"), start, step, {freq, noise}, fields.pathOf("notes"));
        layer.notes = std::move(sequence.notes);
        sequenceLength = sequence.length;
    } else {
        if (freq == 0 && !noise) {
            throw RecipeError(fields.pathOf("freq"), "missing (a tone needs a frequency, or \"notes\")");
        }
        // "length" is read only in this branch, so giving it beside "notes" ends as an unknown
        // field.
        const double length = fields.number("length", clipLength - start, 0.001, kMaxSeconds);
        layer.notes.push_back({start, length, freq, 1});
    }
    if (fields.has("repeat")) {
        // The nested reader extends the path, as in "layers[0].repeat.count", and applyRepeat
        // calls its finish() separately.
        FieldReader repeat(*fields.find("repeat"), fields.pathOf("repeat"));
        applyRepeat(repeat, layer.notes, sequenceLength);
    }
    // Picks the field to name in the error: "repeat" if present, else "notes", else "start".
    const char* timing = fields.has("repeat") ? "repeat" : fields.has("notes") ? "notes" : "start";
    checkNotesStartInClip(layer.notes, clipLength, fields.pathOf(timing));
    fields.finish();
    return layer;
}

} // namespace

Recipe Recipe::fromJson(const nlohmann::json& json) {
    FieldReader fields(json, "");
    Recipe recipe;
    // Read whichever way the length is given, because note sequences need it too.
    const double tempo = fields.number("tempo", 0, 1, 1000);
    if (fields.has("beats")) {
        if (fields.has("length")) {
            throw RecipeError("length", "give either \"length\" or \"beats\"");
        }
        if (tempo == 0) {
            throw RecipeError("beats", "needs \"tempo\"");
        }
        // 16 beats at tempo 120 are 16 * 60 / 120 = 8 s.
        recipe.length = fields.requiredNumber("beats", 0.01, 10000) * 60 / tempo;
        // The range of "beats" alone does not bound the time: 10000 beats at tempo 120 would be
        // 5000 s.
        if (recipe.length > kMaxSeconds) {
            throw RecipeError("beats", "make the clip longer than " + formatNumber(kMaxSeconds) + " s");
        }
    } else {
        recipe.length = fields.requiredNumber("length", 0.001, kMaxSeconds);
    }
    recipe.loop = fields.boolean("loop", false);
    recipe.peak = fields.number("peak", recipe.peak, 0.01, 1);
    const nlohmann::json* layers = fields.find("layers");
    if (!layers || !layers->is_array() || layers->empty()) {
        throw RecipeError("layers", layers ? "must be a non-empty list of layers" : "missing");
    }
    for (std::size_t i = 0; i < layers->size(); ++i) {
        FieldReader layerFields((*layers)[i], "layers[" + std::to_string(i) + "]");
        recipe.layers.push_back(readLayer(layerFields, recipe.length, tempo));
    }
    fields.finish();
    return recipe;
}

} // namespace pr
