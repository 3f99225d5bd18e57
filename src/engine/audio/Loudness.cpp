/*
 * Each channel runs through two filters in series, and the squared output is added into one shared
 * array of short steps. Groups of four steps become mean powers, which feed both results: the
 * largest gives the momentary maximum, and two averaging passes give the integrated level.
 * Everything stays in linear power until ToLoudness turns it into decibels, because averaging
 * decibels would give another answer.
 */
#include "engine/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Aeon::Audio {

namespace {

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
        // The feedback terms are subtracted, so a1 and a2 must be stored with the signs of the
        // denominator.
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older sample is moved first; the other order would copy the new sample into both
        // slots.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two weighting stages, designed from their analogue prototypes for the clips' sample rate.
Biquad PresenceShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    // vh is the linear gain at the top of the spectrum, about 1.585 here, while a constant input
    // passes at gain 1.
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2.0 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

Biquad LowCut(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    // These three sum to zero, so a constant offset in the samples dies away.
    f.b0 = 1.0;
    f.b1 = -2.0;
    f.b2 = 1.0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

double ToLoudness(double meanSquare) {
    // Zero power has no logarithm, so it gets the same -200 that an unset result holds. A mean
    // square of 0.1 gives -10.691.
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0;
}

} // namespace

Loudness MeasureLoudness(std::span<const float> interleaved, int channels) {
    Loudness result;
    if (channels < 1) return result;
    // The division drops an incomplete last frame.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    if (frames == 0) return result;
    const double rate = ClipSampleRate;

    // The weighted power, summed over the channels as heard (mono plays on both speakers), in 100 ms steps: a
    // window is four steps, or the whole clip when it is shorter than one window.
    const std::size_t hop = static_cast<std::size_t>(0.1 * rate);
    constexpr std::size_t HopsPerWindow = 4;
    // Rounded up so that a partial last step has a slot: 4.5 hops of frames need five steps.
    std::vector<double> steps((frames + hop - 1) / hop, 0.0);
    for (int c = 0; c < channels; ++c) {
        // Filters carry history, so each channel starts with fresh ones.
        Biquad shelf = PresenceShelf(rate);
        Biquad lowCut = LowCut(rate);
        const double weight = channels == 1 ? 2.0 : 1.0;
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = lowCut.Process(shelf.Process(interleaved[i * static_cast<std::size_t>(channels) + c]));
            steps[i / hop] += y * y * weight;
        }
    }
    std::vector<double> blocks;
    if (frames < hop * HopsPerWindow) {
        double total = 0;
        for (double step : steps)
            total += step;
        // Dividing by the real frame count keeps a short clip from being diluted by silence it
        // does not contain.
        blocks.push_back(total / static_cast<double>(frames));
    } else {
        // Only full windows count: with 4.5 hops, k = 0 fits and k = 1 would need five, so the
        // tail is left out.
        for (std::size_t k = 0; (k + HopsPerWindow) * hop <= frames; ++k) {
            double sum = 0;
            for (std::size_t j = k; j < k + HopsPerWindow; ++j)
                sum += steps[j];
            blocks.push_back(sum / static_cast<double>(hop * HopsPerWindow));
        }
    }

    double loudest = 0;
    for (double b : blocks)
        loudest = std::max(loudest, b);
    result.momentaryMax = static_cast<float>(ToLoudness(loudest));

    auto gatedMean = [&](double floor) {
        double total = 0;
        std::size_t count = 0;
        for (double b : blocks) {
            if (ToLoudness(b) > floor) {
                total += b;
                ++count;
            }
        }
        return count ? total / static_cast<double>(count) : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    // Nothing passed the absolute gate, so integrated keeps its default although momentaryMax is
    // already set.
    if (ungated <= 0) return result;
    // Powers 0.1 and 0.001 average to about -13.66, which puts the floor at -23.66; the second
    // block (-30.69) drops out and the result is -10.69.
    result.integrated = static_cast<float>(ToLoudness(gatedMean(std::max(-70.0, ToLoudness(ungated) - 10.0))));
    return result;
}

} // namespace Aeon::Audio
