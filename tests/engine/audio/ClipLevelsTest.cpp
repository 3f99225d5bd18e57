#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ClipLevels.h"
#include "engine/audio/Synth.h"

using namespace Aeon::Audio;

namespace {

AudioClip Sine(double cycles, double seconds, float amplitude, float offset = 0.0f) {
    SampleBuffer buffer(1, seconds, true);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        buffer.Set(i, 0, offset + amplitude * SineOfPhase(cycles * static_cast<double>(i) / buffer.Frames()));
    }
    return buffer.ToClip("Sine");
}

} // namespace

TEST(ClipLevels, MeasuresPeakRmsAndOffset) {
    const ClipLevels levels = MeasureClip(Sine(441.0, 1.0, 0.5f, 0.1f));
    EXPECT_NEAR(levels.peak, 0.6f, 1e-3f);
    EXPECT_NEAR(levels.dcOffset, 0.1f, 1e-3f);
    EXPECT_NEAR(levels.rms, std::sqrt(0.125f + 0.01f), 1e-3f);
    EXPECT_NEAR(ToDecibels(0.5f), -6.02f, 0.01f);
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
    EXPECT_TRUE(SeamIsSmooth(MeasureClip(noise.ToClip("Noise"))));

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
    EXPECT_NEAR(levels.tailLevel, 0.25f, 1e-3f);
}
