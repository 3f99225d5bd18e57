#pragma once

#include <cstddef>
#include <span>

namespace Aeon::Audio {

// How loud a sound is heard, in the manner of broadcast loudness meters: the signal is weighted as the ear hears
// it (a high-pass below 40 Hz and a shelf lifting the presence range above 1.5 kHz by 4 dB), its power is taken in
// 400 ms windows every 100 ms, and the windows are averaged with two gates (an absolute one at -70 and a relative
// one 10 dB under the ungated average), so that silence and quiet tails do not pull a sound's level down. Values
// are dB relative to a full-scale 1 kHz sine heard on both speakers (about -3 for such a sine in each channel).
struct Loudness {
    float integrated = -200.0f;   // the gated average of the windows: the level of a long sound
    float momentaryMax = -200.0f; // the loudest window: the level of a short sound (a clip under 400 ms is one window)
};

// Measures interleaved samples (full scale = 1) at the clips' sample rate. A mono sound is measured as it is
// played, on both speakers, so that mono effects and stereo loops compare directly.
Loudness MeasureLoudness(std::span<const float> interleaved, int channels);

} // namespace Aeon::Audio
