#pragma once
// Saves a clip as a 16-bit PCM mono WAV file, for listening to recipes and for
// inspecting them with ordinary sound tools.
#include "platform/audio/AudioClip.h"

#include <filesystem>

namespace pr {

// Throws std::runtime_error naming the file when it cannot be written.
void writeWav(const AudioClip& clip, const std::filesystem::path& path);

} // namespace pr
