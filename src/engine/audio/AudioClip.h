#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Aeon::Audio {

// Every clip the game plays has this rate; the mixer converts to the device's rate once, at load.
inline constexpr int ClipSampleRate = 44100;

// A named piece of sound: 16-bit PCM, mono or stereo (interleaved left, right), at ClipSampleRate.
// Immutable once made, so it can be shared between sources and backends.
class AudioClip {
public:
    // Throws std::invalid_argument when channels is not 1 or 2 or the samples do not fill whole frames.
    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
    // A clip that knows its length but holds no samples: what a backend that plays nothing needs (it only keeps
    // time). Every sample of it reads as silence.
    static AudioClip Silent(std::string name, int channels, std::size_t frameCount);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return ClipSampleRate; }
    std::size_t FrameCount() const { return _frames; }
    bool IsSilent() const { return _samples.empty() && _frames > 0; }
    double Duration() const { return static_cast<double>(FrameCount()) / ClipSampleRate; }

    // Interleaved samples, FrameCount() * Channels() of them (none for a silent clip).
    const std::vector<std::int16_t>& Samples() const { return _samples; }
    std::int16_t Sample(std::size_t frame, int channel) const {
        if (_samples.empty()) return 0;
        return _samples[frame * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(channel)];
    }

private:
    std::string _name;
    int _channels = 1;
    std::size_t _frames = 0;
    std::vector<std::int16_t> _samples;
};

} // namespace Aeon::Audio
