#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"

namespace Aeon::Audio {

// Level measurements of a clip, as fractions of full scale (1 = 0 dBFS), for checking a sound bank without ears.
struct ClipLevels {
    float peak = 0.0f;              // largest |sample|
    float rms = 0.0f;               // root mean square over every sample
    float dcOffset = 0.0f;          // largest |mean| of a channel
    float headLevel = 0.0f;         // largest |sample| in the first 5 ms
    float tailLevel = 0.0f;         // largest |sample| in the last 5 ms
    float seamJump = 0.0f;          // largest |first sample - last sample| of a channel: the step a loop makes
    float seamNeighbourStep = 0.0f; // largest step between neighbouring samples within 32 samples of the seam
    // The same two measures on the means of 16-sample blocks: a step in the low, slow part of the sound (a pad cut
    // off) that the hiss of noise on top would hide from the sample-by-sample measure.
    float seamBlockJump = 0.0f;
    float seamBlockNeighbourStep = 0.0f;
    // How loud the clip is heard (see Loudness).
    Loudness loudness;
};

ClipLevels MeasureClip(const AudioClip& clip);

// A loop clicks at its seam when the jump from its last sample back to its first is clearly larger than the steps
// the sound makes anyway just before and after it (noise makes big steps everywhere, a low tone tiny ones), or when
// the same holds for the means of short blocks, which follow the low part of the sound.
bool SeamIsSmooth(const ClipLevels& levels);

// 20 log10(fraction); very quiet values bottom out at -200 dB.
float ToDecibels(float fraction);

} // namespace Aeon::Audio
