/*
 * Measures a clip's levels channel by channel and judges from them whether it loops without a
 * click. MeasureClip keeps the worst channel for peak, offset, edge and seam values but pools the
 * channels for rms; it then hands the samples to MeasureLoudness as interleaved floats.
 * SeamIsSmooth works on the finished measurements alone, comparing the jump at the loop point with
 * the steps beside it.
 */
#include "engine/audio/ClipLevels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Aeon::Audio {

namespace {

constexpr float FullScale = 32768.0f;
constexpr std::size_t SeamNeighbourhood = 32;
constexpr std::size_t BlockFrames = 16;
constexpr std::size_t SeamBlocks = 16;

// Mean of one channel over [from, from + BlockFrames).
float BlockMean(const AudioClip& clip, int channel, std::size_t from) {
    float sum = 0.0f;
    for (std::size_t i = from; i < from + BlockFrames; ++i) {
        sum += static_cast<float>(clip.Sample(i, channel)) / FullScale;
    }
    return sum / static_cast<float>(BlockFrames);
}

} // namespace

ClipLevels MeasureClip(const AudioClip& clip) {
    ClipLevels levels;
    const std::size_t frames = clip.FrameCount();
    const int channels = clip.Channels();
    // The divisions by the frame count and the reads of the first and last sample below need at
    // least one frame.
    if (frames == 0) {
        return levels;
    }
    // Capped at the clip's length, so that frames - edge below cannot wrap under zero; a clip
    // shorter than this window counts whole as both head and tail.
    const std::size_t edge = std::min<std::size_t>(frames, static_cast<std::size_t>(ClipSampleRate / 200));

    double squares = 0.0;
    for (int c = 0; c < channels; ++c) {
        double sum = 0.0;
        for (std::size_t i = 0; i < frames; ++i) {
            const float v = static_cast<float>(clip.Sample(i, c)) / FullScale;
            const float magnitude = std::abs(v);
            sum += v;
            squares += static_cast<double>(v) * v;
            levels.peak = std::max(levels.peak, magnitude);
            if (i < edge) {
                levels.headLevel = std::max(levels.headLevel, magnitude);
            }
            if (i >= frames - edge) {
                levels.tailLevel = std::max(levels.tailLevel, magnitude);
            }
        }
        levels.dcOffset = std::max(levels.dcOffset, static_cast<float>(std::abs(sum / static_cast<double>(frames))));

        const float first = static_cast<float>(clip.Sample(0, c)) / FullScale;
        const float last = static_cast<float>(clip.Sample(frames - 1, c)) / FullScale;
        levels.seamJump = std::max(levels.seamJump, std::abs(first - last));
        // Half the clip at most, so the backward reads stay inside it; a single frame gives a
        // reach of 0 and no steps.
        const std::size_t reach = std::min(SeamNeighbourhood, frames / 2);
        for (std::size_t i = 0; i + 1 < reach; ++i) {
            const float headStep = static_cast<float>(clip.Sample(i + 1, c) - clip.Sample(i, c)) / FullScale;
            const float tailStep =
                static_cast<float>(clip.Sample(frames - 1 - i, c) - clip.Sample(frames - 2 - i, c)) / FullScale;
            levels.seamNeighbourStep = std::max({levels.seamNeighbourStep, std::abs(headStep), std::abs(tailStep)});
        }

        // Blocks: SeamBlocks after the seam (from frame 0) and SeamBlocks before it (up to the last frame).
        const std::size_t blocks = std::min(SeamBlocks, frames / (2 * BlockFrames));
        // One block has no neighbour to compare with. A clip under 64 frames therefore leaves both
        // block measures at 0, which SeamIsSmooth passes; 100 frames give 100 / 32 = 3 blocks a
        // side.
        if (blocks >= 2) {
            std::vector<float> head(blocks);
            std::vector<float> tail(blocks); // tail[0] is the block that ends the clip
            for (std::size_t b = 0; b < blocks; ++b) {
                head[b] = BlockMean(clip, c, b * BlockFrames);
                tail[b] = BlockMean(clip, c, frames - (b + 1) * BlockFrames);
            }
            levels.seamBlockJump = std::max(levels.seamBlockJump, std::abs(head[0] - tail[0]));
            for (std::size_t b = 0; b + 1 < blocks; ++b) {
                levels.seamBlockNeighbourStep = std::max(
                    {levels.seamBlockNeighbourStep, std::abs(head[b + 1] - head[b]), std::abs(tail[b + 1] - tail[b])});
            }
        }
    }
    levels.rms = static_cast<float>(std::sqrt(squares / static_cast<double>(frames * channels)));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    // Interleaved by frame: in stereo, frame 5 goes to places 10 and 11.
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + c] = static_cast<float>(clip.Sample(i, c)) / FullScale;
    }
    levels.loudness = MeasureLoudness(samples, channels);
    return levels;
}

bool SeamIsSmooth(const ClipLevels& levels) {
    // A few quantization steps of slack, so that silence-to-silence seams are smooth as well.
    const float slack = 4.0f / FullScale;
    // With neighbour steps of 0.01, a jump of up to about 0.0201 passes and one of 0.03 fails; the
    // sample test and the block test must both hold.
    return levels.seamJump <= 2.0f * levels.seamNeighbourStep + slack &&
           levels.seamBlockJump <= 2.0f * levels.seamBlockNeighbourStep + slack;
}

float ToDecibels(float fraction) {
    // The threshold is where the formula itself reaches -200, so the curve has no step there, and
    // log10 is not called on zero.
    return fraction > 1e-10f ? 20.0f * std::log10(fraction) : -200.0f;
}

} // namespace Aeon::Audio
