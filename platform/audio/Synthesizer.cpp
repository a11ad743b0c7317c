/*
 * Renders each layer into a buffer of its own, long enough for its last note to die away, filters
 * it there and then adds it to the clip. Notes add into the layer buffer, so chords and
 * overlapping tails mix. Seeds are derived only from the positions of layer, note and partial, not
 * from a clock or shared state. Fading and peak scaling come last, on the finished sum.
 */
#include "platform/audio/Synthesizer.h"

#include "platform/audio/Envelope.h"
#include "platform/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pr {

namespace {

constexpr double kOneShotFadeSeconds = 0.005;

// The per-sample factor of an exponential pitch bend, and for how many samples.
struct BendSteps {
    double factor = 1;
    double samples = 0;
};

// Spreads the bend evenly over its samples: a bend of 0.5 over 100 samples gives a factor of
// 0.5^(1/100), about 0.9931, and 100 multiplications reach 0.5. Without a bend, samples stays 0
// and the factor is never applied.
BendSteps bendSteps(const Instrument& instrument, const Note& note, int sampleRate) {
    if (instrument.bend == 1) {
        return {};
    }
    const double samples = (instrument.bendTime > 0 ? instrument.bendTime : note.length) * sampleRate;
    return {std::pow(instrument.bend, 1 / samples), samples};
}

void renderNote(const Instrument& instrument, const Note& note, std::uint32_t seed, int sampleRate,
                std::vector<float>& out) {
    std::vector<Oscillator> oscillators;
    for (std::size_t i = 0; i < instrument.partials.size(); ++i) {
        oscillators.emplace_back(instrument.wave, seed + std::uint32_t(i) * 7919u);
    }
    const std::size_t first = std::size_t(std::lround(note.start * sampleRate));
    const double seconds = Envelope::soundingSeconds(instrument, note.length);
    const std::size_t count = std::size_t(std::ceil(seconds * sampleRate));
    const bool white = instrument.wave == Wave::Noise && note.freq == 0;
    const BendSteps bend = white ? BendSteps{} : bendSteps(instrument, note, sampleRate);
    Envelope envelope(instrument, note.length, sampleRate);
    // Cycles per sample: 440 Hz at 44100 is about 0.00998. White noise has no frequency and uses
    // one cycle per sample.
    double cycles = white ? 1.0 : note.freq / sampleRate;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double sample = 0;
        for (std::size_t p = 0; p < oscillators.size(); ++p) {
            const Partial& partial = instrument.partials[p];
            const double partialCycles = cycles * partial.ratio;
            // A tone above half the sample rate would fold back as a false pitch.
            if (instrument.wave == Wave::Noise || partialCycles < 0.5) {
                // A partial that is too high is not advanced either; a falling bend can bring it
                // back in mid-note.
                sample += partial.amplitude * oscillators[p].next(partialCycles);
            }
        }
        // The envelope steps once per output sample, whatever the number of partials.
        out[first + i] += float(sample * envelope.next() * note.gain);
        // Once the bend has run its samples, the pitch holds at its final value.
        if (double(i) < bend.samples) {
            cycles *= bend.factor;
        }
    }
}

// One-pole low-pass in place; a high-pass is what the low-pass takes away.
void onePole(std::vector<float>& samples, double cutoff, int sampleRate, bool highPass) {
    // The share of the gap closed per sample, between 0 and 1: a 1000 Hz cut-off at 44100 gives
    // about 0.133.
    const float a = float(1 - std::exp(-2 * std::numbers::pi * cutoff / sampleRate));
    float low = 0;
    for (float& sample : samples) {
        low += a * (sample - low);
        sample = highPass ? sample - low : low;
    }
}

std::vector<float> renderLayer(const Layer& layer, std::uint32_t seed, std::size_t minimumSize,
                               int sampleRate) {
    double end = 0;
    for (const Note& note : layer.notes) {
        end = std::max(end, note.start + Envelope::soundingSeconds(layer.instrument, note.length));
    }
    // Start and duration are rounded separately, so a note can end one sample later than its exact
    // end time; the extra sample makes room for that.
    std::vector<float> samples(std::max(minimumSize, std::size_t(std::ceil(end * sampleRate)) + 1));
    for (std::size_t i = 0; i < layer.notes.size(); ++i) {
        renderNote(layer.instrument, layer.notes[i], seed + std::uint32_t(i) * 104729u, sampleRate, samples);
    }
    if (layer.instrument.highpass > 0) {
        onePole(samples, layer.instrument.highpass, sampleRate, true);
    }
    if (layer.instrument.lowpass > 0) {
        onePole(samples, layer.instrument.lowpass, sampleRate, false);
    }
    return samples;
}

void fadeOutEnd(std::vector<float>& samples, int sampleRate) {
    const std::size_t fade = std::min(samples.size(), std::size_t(kOneShotFadeSeconds * sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        // i counts back from the end, so the last sample becomes exactly 0. At 44100 the fade
        // covers 220 samples.
        samples[samples.size() - 1 - i] *= float(i) / float(fade);
    }
}

void scaleToPeak(std::vector<float>& samples, double peak) {
    float loudest = 0;
    for (float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent clip stays as it is, which avoids dividing by zero. Quiet clips are raised as well:
    // a loudest sample of 0.2 with peak 0.8 is multiplied by 4.
    if (loudest > 0) {
        const float scale = float(peak / loudest);
        for (float& sample : samples) {
            sample *= scale;
        }
    }
}

} // namespace

AudioClip synthesize(const Recipe& recipe, std::string name, int sampleRate) {
    AudioClip clip{std::move(name), {}, sampleRate, recipe.loop};
    // At least one sample, so the wrapping index below always has a valid place.
    const std::size_t size = std::max<std::size_t>(1, std::size_t(std::lround(recipe.length * sampleRate)));
    clip.samples.assign(size, 0.0f);
    for (std::size_t l = 0; l < recipe.layers.size(); ++l) {
        const Layer& layer = recipe.layers[l];
        const std::vector<float> rendered = renderLayer(layer, std::uint32_t(l + 1) * 15485863u, size, sampleRate);
        // A one-shot drops what was rendered past its end; a loop keeps it for folding.
        const std::size_t folded = recipe.loop ? rendered.size() : size;
        // The write position wraps at the clip size: with 100 samples, rendered sample 230 lands
        // on 30.
        for (std::size_t i = 0, at = 0; i < folded; ++i, at = at + 1 == size ? 0 : at + 1) {
            clip.samples[at] += float(rendered[i] * layer.instrument.gain);
        }
    }
    if (!recipe.loop) {
        // Done before scaling, so the peak is measured on what remains after the fade.
        fadeOutEnd(clip.samples, sampleRate);
    }
    scaleToPeak(clip.samples, recipe.peak);
    return clip;
}

} // namespace pr
