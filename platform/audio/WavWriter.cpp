/*
 * Writes a 44-byte WAV header field by field, then each sample as a 16-bit integer. The sizes are
 * computed from the sample count beforehand, so the file is written in one pass.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace pr {

namespace {

// WAV fields are little-endian whatever the machine.
void put(std::ofstream& file, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        file.put(char((value >> (8 * i)) & 0xff));
    }
}

} // namespace

void writeWav(const AudioClip& clip, const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary);
    const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    file.write("RIFF", 4);
    // The size field counts what follows it: the 36 remaining header bytes plus the data.
    put(file, 36 + dataBytes, 4);
    file.write("WAVEfmt ", 8);
    put(file, 16, 4);                                 // format chunk size
    put(file, 1, 2);                                  // PCM
    put(file, 1, 2);                                  // mono
    put(file, std::uint32_t(clip.sampleRate), 4);
    put(file, std::uint32_t(clip.sampleRate) * 2, 4); // bytes per second
    put(file, 2, 2);                                  // bytes per frame
    put(file, 16, 2);                                 // bits per sample
    file.write("data", 4);
    put(file, dataBytes, 4);
    for (float sample : clip.samples) {
        // Clamping keeps louder samples from wrapping round; full scale is -32767 to 32767. A
        // negative value converts to unsigned modulo 2^32, so its low two bytes are the two's
        // complement form: -1 becomes ff ff.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        put(file, std::uint32_t(value), 2);
    }
    // Stream errors persist, so this one test covers a failed open as well as failed writes above.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace pr
