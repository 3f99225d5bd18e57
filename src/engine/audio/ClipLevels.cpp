#include "engine/audio/ClipLevels.h"

#include <algorithm>
#include <cmath>

namespace Aeon::Audio {

namespace {

constexpr float FullScale = 32768.0f;
constexpr std::size_t SeamNeighbourhood = 32;

} // namespace

ClipLevels MeasureClip(const AudioClip& clip)
{
    ClipLevels levels;
    const std::size_t frames = clip.FrameCount();
    const int channels = clip.Channels();
    if (frames == 0) {
        return levels;
    }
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
        const std::size_t reach = std::min(SeamNeighbourhood, frames / 2);
        for (std::size_t i = 0; i + 1 < reach; ++i) {
            const float headStep = static_cast<float>(clip.Sample(i + 1, c) - clip.Sample(i, c)) / FullScale;
            const float tailStep =
                static_cast<float>(clip.Sample(frames - 1 - i, c) - clip.Sample(frames - 2 - i, c)) / FullScale;
            levels.seamNeighbourStep = std::max({levels.seamNeighbourStep, std::abs(headStep), std::abs(tailStep)});
        }
    }
    levels.rms = static_cast<float>(std::sqrt(squares / static_cast<double>(frames * channels)));
    return levels;
}

bool SeamIsSmooth(const ClipLevels& levels)
{
    // A few quantization steps of slack, so that silence-to-silence seams are smooth as well.
    return levels.seamJump <= 2.0f * levels.seamNeighbourStep + 4.0f / FullScale;
}

float ToDecibels(float fraction)
{
    return fraction > 1e-10f ? 20.0f * std::log10(fraction) : -200.0f;
}

} // namespace Aeon::Audio
