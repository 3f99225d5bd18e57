/*
 * Builds clips whose frame count comes from their samples, or, for silent ones, from the caller.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace Aeon::Audio {

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(channels), _samples(std::move(samples)) {
    if (_channels != 1 && _channels != 2) {
        // The parameter was moved from above, so the message reads the member.
        throw std::invalid_argument("AudioClip '" + _name + "': " + std::to_string(_channels) +
                                    " channels; a clip is mono or stereo");
    }
    // Runs after the channel check, which rules out a zero divisor; 5 stereo samples leave 1 over
    // and throw.
    if (_samples.size() % static_cast<std::size_t>(_channels) != 0) {
        throw std::invalid_argument("AudioClip '" + _name + "': " + std::to_string(_samples.size()) +
                                    " samples do not make whole stereo frames");
    }
    _frames = _samples.size() / static_cast<std::size_t>(_channels);
}

AudioClip AudioClip::Silent(std::string name, int channels, std::size_t frameCount) {
    AudioClip clip(std::move(name), channels, {});
    // The empty sample list gave 0 frames, so the length is set here.
    clip._frames = frameCount;
    return clip;
}

} // namespace Aeon::Audio
