/*
 * Checks the level and loudness measurements against signals whose answers can be worked out by
 * hand. The level tests build a SampleBuffer, turn it into a clip and hand it to MeasureClip,
 * whose result also feeds SeamIsSmooth. The loudness test bypasses clips and passes interleaved
 * float samples straight to MeasureLoudness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/ClipLevels.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/Synth.h"

using namespace Aeon::Audio;

namespace {

// The cycles are counted over the whole buffer, not per second, so Sine(441.0, 1.0, ...) is 441 Hz
// only because it lasts one second. A whole number of cycles brings the wave back to its first
// sample at the loop point.
AudioClip Sine(double cycles, double seconds, float amplitude, float offset = 0.0f) {
    SampleBuffer buffer(1, seconds, true);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        buffer.Set(i, 0, offset + amplitude * SineOfPhase(cycles * static_cast<double>(i) / buffer.Frames()));
    }
    return buffer.ToClip("Sine");
}

} // namespace

TEST(ClipLevels, MeasuresPeakRmsAndOffset) {
    // The peak is 0.5 + 0.1 = 0.6. The powers of the sine and the offset add up, so the RMS is
    // sqrt(0.5 * 0.5 / 2 + 0.1 * 0.1), about 0.367.
    const ClipLevels levels = MeasureClip(Sine(441.0, 1.0, 0.5f, 0.1f));
    EXPECT_NEAR(levels.peak, 0.6f, 1e-3f);
    EXPECT_NEAR(levels.dcOffset, 0.1f, 1e-3f);
    EXPECT_NEAR(levels.rms, std::sqrt(0.125f + 0.01f), 1e-3f);
    EXPECT_NEAR(ToDecibels(0.5f), -6.02f, 0.01f);
    // The logarithm of zero has no finite value, so silence gets a fixed floor of -200.
    EXPECT_EQ(ToDecibels(0.0f), -200.0f);
}

TEST(ClipLevels, HearsAClickAtTheSeamButNotInNoise) {
    // A loop of whole cycles meets itself; a quarter cycle more jumps from the crest back to zero.
    EXPECT_TRUE(SeamIsSmooth(MeasureClip(Sine(100.0, 1.0, 0.5f))));
    EXPECT_FALSE(SeamIsSmooth(MeasureClip(Sine(100.25, 1.0, 0.5f))));

    SampleBuffer noise(1, 0.5, true);
    NoiseSource source(3);
    for (std::size_t i = 0; i < noise.Frames(); ++i) {
        noise.Set(i, 0, 0.5f * source.White());
    }
    // Neighbouring samples of white noise already differ widely, so a jump of that size at the
    // seam must not count as a click.
    EXPECT_TRUE(SeamIsSmooth(MeasureClip(noise.ToClip("Noise"))));

    // Nothing is written here, so the seam and the steps inside are all zero, and zero against
    // zero must pass as smooth.
    SampleBuffer silence(1, 0.5, true);
    EXPECT_TRUE(SeamIsSmooth(MeasureClip(silence.ToClip("Silence"))));
}

TEST(ClipLevels, MeasuresHowAClipStartsAndEnds) {
    SampleBuffer buffer(1, 0.1, false);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        buffer.Set(i, 0, i < buffer.Frames() / 2 ? 0.0f : 0.25f);
    }
    const ClipLevels levels = MeasureClip(buffer.ToClip("Step"));
    EXPECT_EQ(levels.headLevel, 0.0f);
    // The clip holds 16-bit integers: zero survives exactly, while 0.25 may be rounded and needs a
    // tolerance.
    EXPECT_NEAR(levels.tailLevel, 0.25f, 1e-3f);
}

// The loudness a listener hears: a full-scale 1 kHz tone on both speakers is the reference, the ear's weighting
// takes a deep hum down and lifts the presence range, and silence around a sound does not lower its level.
TEST(ClipLevels, MeasuresLoudnessAsHeard) {
    struct Case {
        const char* what;
        double hz;
        float amplitude;
        int channels;
        double toneSeconds, silenceSeconds;
        float integrated, momentaryMax;
    };
    const Case cases[] = {
        {"a full-scale 1 kHz tone on both speakers", 1000, 1.0f, 2, 2, 0, 0.0f, 0.0f},
        {"the same tone at half amplitude, 6 dB less", 1000, 0.5f, 2, 2, 0, -6.0f, -6.0f},
        {"a mono tone is heard on both speakers", 1000, 0.5f, 1, 2, 0, -6.0f, -6.0f},
        {"a tone followed by as much silence keeps its level", 1000, 0.5f, 2, 2, 2, -6.0f, -6.0f},
        {"a 30 Hz hum is heard 9 dB lower", 30, 0.5f, 2, 2, 0, -15.0f, -15.0f},
        {"presence tones are lifted", 4000, 0.5f, 2, 2, 0, -3.2f, -3.2f},
        {"a clip shorter than a window is one window", 1000, 0.5f, 1, 0.2, 0, -6.0f, -6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double seconds = c.toneSeconds + c.silenceSeconds;
        const std::size_t frames = static_cast<std::size_t>(seconds * ClipSampleRate);
        const std::size_t tone = static_cast<std::size_t>(c.toneSeconds * ClipSampleRate);
        // The zero fill supplies the silence, since the loop below writes only the tone's frames.
        // Two seconds of each gives 176400 frames, of which the first 88200 sound.
        std::vector<float> samples(frames * static_cast<std::size_t>(c.channels), 0.0f);
        for (std::size_t i = 0; i < tone; ++i) {
            for (int ch = 0; ch < c.channels; ++ch)
                samples[i * static_cast<std::size_t>(c.channels) + ch] = static_cast<float>(
                    c.amplitude * std::sin(2 * 3.14159265358979 * c.hz * static_cast<double>(i) / ClipSampleRate));
        }
        const Loudness heard = MeasureLoudness(samples, c.channels);
        EXPECT_NEAR(heard.integrated, c.integrated, 0.6f);
        EXPECT_NEAR(heard.momentaryMax, c.momentaryMax, 0.6f);
    }
    // Only an upper bound is asked for, and a NaN from the logarithm of zero would fail it.
    EXPECT_LE(MeasureLoudness(std::vector<float>(44100, 0.0f), 1).integrated, -150.0f) << "silence";
}
