#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace AudioTest {

// A mono sine clip of the given length, for tests that need a clip of known duration and content.
inline std::shared_ptr<const Aeon::Audio::AudioClip> Tone(const std::string& name, double seconds, double hz = 441.0,
                                                          double amplitude = 0.5) {
    const std::size_t frames = static_cast<std::size_t>(seconds * Aeon::Audio::ClipSampleRate + 0.5);
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * 3.14159265358979 * hz * i / Aeon::Audio::ClipSampleRate)));
    }
    return std::make_shared<const Aeon::Audio::AudioClip>(name, 1, std::move(samples));
}

} // namespace AudioTest
