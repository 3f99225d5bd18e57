#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Aeon::Audio {

// The clip as a RIFF/WAVE file image: 16-bit little-endian PCM, the clip's channels and rate.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

// Writes EncodeWav(clip) to a file. On failure returns false and says why in error.
bool WriteWavFile(const AudioClip& clip, const std::string& path, std::string& error);

} // namespace Aeon::Audio
