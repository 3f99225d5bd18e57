#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Aeon::Audio {

namespace {

thread_local SynthesisPause t_pause = nullptr;
thread_local void* t_pauseContext = nullptr;

// Frames an effect works through between two pauses: a few milliseconds of work at most.
constexpr std::size_t PieceFrames = 16384;

constexpr double Pi = 3.14159265358979323846;
constexpr float SampleRateF = static_cast<float>(ClipSampleRate);
// The fractional part, for any sign. Truncation is one instruction; floor() is a library call on plain x86-64.
double Wrap01(double phase) {
    const double wrapped = phase - static_cast<double>(static_cast<long long>(phase));
    return wrapped < 0.0 ? wrapped + 1.0 : wrapped;
}

// sin(2 pi x) for the moderate phases met inside one block (-16 < x < 2^19), written without branches so that
// block loops over it run four samples at a time. The same polynomial as SineOfPhase.
inline float SineOfCycle(float x) {
    // Whole cycles change nothing, and a positive value truncates like floor: f is the fraction, in [0, 1).
    const float shifted = x + 16.0f;
    const float f = shifted - static_cast<float>(static_cast<int>(shifted));
    // sin(2 pi f) = -sin(2 pi c) with c = f - 1/2 in [-1/2, 1/2); fold c onto [-1/4, 1/4], keeping its sign.
    const float c = f - 0.5f;
    const float folded = 0.25f - std::abs(std::abs(c) - 0.25f);
    const float y = folded * 6.2831853f;
    const float y2 = y * y;
    const float p =
        y * (1.0f + y2 * (-1.0f / 6 +
                          y2 * (1.0f / 120 + y2 * (-1.0f / 5040 + y2 * (1.0f / 362880 + y2 * (-1.0f / 39916800))))));
    return -std::copysign(p, c);
}

float ClampCutoff(float hz) {
    return std::clamp(hz, 10.0f, SampleRateF * 0.45f);
}

// A loop's effects run round it more than once: first over as much of the loop's end as the effect remembers
// (memorySeconds, which may span several laps of a short loop), only settling the effect's state, then one full
// lap that writes. The tail that rings past the loop's end is then already present at its start. A one-shot gets
// the writing lap only.
struct Lap {
    std::size_t from = 0;
    bool write = true;
};

std::vector<Lap> Laps(const SampleBuffer& buffer, double memorySeconds) {
    const std::size_t frames = buffer.Frames();
    std::vector<Lap> laps;
    if (buffer.Loops()) {
        // Beyond a few dozen laps whatever is left of a tail is far below hearing.
        const std::size_t memory = std::min(static_cast<std::size_t>(memorySeconds * ClipSampleRate), 32 * frames);
        const std::size_t fullLaps = memory / frames;
        const std::size_t part = memory % frames;
        if (part > 0) {
            laps.push_back(Lap{frames - part, false});
        }
        for (std::size_t i = 0; i < fullLaps; ++i) {
            laps.push_back(Lap{0, false});
        }
    }
    laps.push_back(Lap{0, true});
    return laps;
}

// How long a filter's state matters: enough time constants of its lowest frequency.
double FilterMemory(float cutoffHz) {
    return 0.05 + 20.0 / std::max(cutoffHz, 1.0f);
}

// Delay lengths in samples at 44.1 kHz, about 25 to 35 ms and without common factors, so that the combs do not
// ring together.
constexpr std::array<int, 4> CombLengths = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> AllpassLengths = {556, 341};
constexpr int StereoSpread = 23;

// A damped feedback comb. Run works through a block with its state in locals, which the compiler keeps in
// registers; a member-by-member loop would reload them after every store into the line.
struct Comb {
    std::vector<float> line;
    std::size_t index = 0;
    float store = 0.0f;

    // Adds the comb's output for each input to out.
    void Run(const float* input, float* out, std::size_t count, float feedback, float damping) {
        float* delay = line.data();
        const std::size_t length = line.size();
        std::size_t at = index;
        float filtered = store;
        for (std::size_t i = 0; i < count; ++i) {
            const float output = delay[at];
            filtered = output * (1.0f - damping) + filtered * damping;
            delay[at] = input[i] + filtered * feedback;
            at = at + 1 == length ? 0 : at + 1;
            out[i] += output;
        }
        index = at;
        store = filtered;
    }
};

struct Allpass {
    std::vector<float> line;
    std::size_t index = 0;

    // Replaces each sample of the block by the allpass's output.
    void Run(float* samples, std::size_t count) {
        float* delay = line.data();
        const std::size_t length = line.size();
        std::size_t at = index;
        for (std::size_t i = 0; i < count; ++i) {
            const float delayed = delay[at];
            const float input = samples[i];
            delay[at] = input + delayed * 0.5f;
            at = at + 1 == length ? 0 : at + 1;
            samples[i] = delayed - input;
        }
        index = at;
    }
};

// Runs a per-sample step over the frames [from, end) of interleaved data with the channel count fixed at compile
// time, so that the inner loop over channels disappears.
template <int Channels, typename Step> void ForFrames(float* data, std::size_t from, std::size_t end, Step&& step) {
    for (std::size_t i = from; i < end; ++i) {
        float* frame = data + i * Channels;
        for (int c = 0; c < Channels; ++c) {
            step(frame[c], c);
        }
    }
}

// The same over [from, the end) in pieces, pausing between them; the frames go through in the same order.
template <typename Step> void ForFrames(SampleBuffer& buffer, std::size_t from, Step&& step) {
    const std::size_t frames = buffer.Frames();
    for (std::size_t piece = from; piece < frames; piece += PieceFrames) {
        const std::size_t end = std::min(frames, piece + PieceFrames);
        if (buffer.Channels() == 2) {
            ForFrames<2>(buffer.Data().data(), piece, end, step);
        } else {
            ForFrames<1>(buffer.Data().data(), piece, end, step);
        }
        PauseSynthesis();
    }
}

} // namespace

void SetSynthesisPause(SynthesisPause pause, void* context) {
    t_pause = pause;
    t_pauseContext = context;
}

void PauseSynthesis() {
    if (t_pause) t_pause(t_pauseContext);
}

// ---- Rng, noise --------------------------------------------------------------------------------------------------

Rng::Rng(std::uint64_t seed) : _increment((seed << 1u) | 1u) {
    NextU32();
    _state += seed ^ 0x853c49e6748fea9bull;
    NextU32();
}

std::uint32_t Rng::NextU32() {
    const std::uint64_t old = _state;
    _state = old * 6364136223846793005ull + _increment;
    const std::uint32_t xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const std::uint32_t rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Rng::Uniform() {
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

float Rng::Uniform(float low, float high) {
    return low + (high - low) * Uniform();
}

float Rng::Bipolar() {
    return Uniform() * 2.0f - 1.0f;
}

int Rng::Range(int low, int highInclusive) {
    const std::uint32_t span = static_cast<std::uint32_t>(highInclusive - low + 1);
    return low + static_cast<int>(NextU32() % span);
}

std::uint64_t DeriveSeed(std::uint64_t seed, std::uint64_t index) {
    // A 64-bit mixing finalizer over the pair: neighbouring inputs give unrelated outputs.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ull * (index + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

NoiseSource::NoiseSource(std::uint64_t seed) : _rng(seed) {}

float NoiseSource::White() {
    return _rng.Bipolar();
}

float NoiseSource::Pink() {
    // First-order sections at spread-out corners, summed to approximate -3 dB per octave.
    const float white = _rng.Bipolar();
    _pink[0] = 0.99886f * _pink[0] + white * 0.0555179f;
    _pink[1] = 0.99332f * _pink[1] + white * 0.0750759f;
    _pink[2] = 0.96900f * _pink[2] + white * 0.1538520f;
    _pink[3] = 0.86650f * _pink[3] + white * 0.3104856f;
    _pink[4] = 0.55000f * _pink[4] + white * 0.5329522f;
    _pink[5] = -0.7616f * _pink[5] - white * 0.0168980f;
    const float pink = _pink[0] + _pink[1] + _pink[2] + _pink[3] + _pink[4] + _pink[5] + _pink[6] + white * 0.5362f;
    _pink[6] = white * 0.115926f;
    return pink * 0.2f;
}

float NoiseSource::Brown() {
    _brown = (_brown + 0.02f * _rng.Bipolar()) * 0.998f;
    return _brown * 3.5f;
}

// ---- Oscillators, envelopes, filters ---------------------------------------------------------------------------

float MidiToHz(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

Oscillator::Oscillator(Waveform wave, double phase) : _wave(wave), _phase(Wrap01(phase)) {}

void Oscillator::Render(float* out, int count, float hz) {
    // One loop per waveform, so that the choice is made once per block. Within a block the phase is worked out
    // afresh for each sample from the block's start (in float, exact enough over a block) rather than carried from
    // sample to sample, and the edges are smoothed with selects: loops of that shape run four samples at a time.
    const double increment = Increment(hz);
    const float inc = static_cast<float>(increment);
    const float invInc = 1.0f / inc;
    switch (_wave) {
    case Waveform::Sine: {
        const float start = static_cast<float>(_phase);
        for (int i = 0; i < count; ++i) {
            out[i] = SineOfCycle(start + inc * static_cast<float>(i));
        }
        break;
    }
    case Waveform::Saw: {
        const float start = static_cast<float>(_phase) + 0.5f;
        for (int i = 0; i < count; ++i) {
            float t = start + inc * static_cast<float>(i);
            t -= static_cast<float>(static_cast<int>(t));
            // The same smoothing as PolyBlep without a branch: the first term lives within one sample after the
            // step, the second within one sample before it (max(0, x) is (x + |x|) / 2).
            const float a = 1.0f - t * invInc;
            const float b = 1.0f + (t - 1.0f) * invInc;
            const float after = 0.5f * (a + std::abs(a));
            const float before = 0.5f * (b + std::abs(b));
            out[i] = 2.0f * t - 1.0f + after * after - before * before;
        }
        break;
    }
    case Waveform::Triangle: {
        const float start = static_cast<float>(_phase) + 0.25f;
        for (int i = 0; i < count; ++i) {
            float t = start + inc * static_cast<float>(i);
            t -= static_cast<float>(static_cast<int>(t));
            out[i] = 1.0f - 4.0f * std::abs(t - 0.5f);
        }
        break;
    }
    case Waveform::Square: {
        double phase = _phase;
        for (int i = 0; i < count; ++i) {
            out[i] = Shape(phase, increment);
            phase += increment;
            phase = phase >= 1.0 ? phase - 1.0 : phase;
        }
        break;
    }
    }
    _phase = Wrap01(_phase + increment * count);
}

void Oscillator::RenderModulated(float* out, int count, float hz, const float* phaseOffsets) {
    const double increment = Increment(hz);
    const float inc = static_cast<float>(increment);
    const float start = static_cast<float>(_phase);
    if (_wave == Waveform::Sine) {
        for (int i = 0; i < count; ++i) {
            out[i] = SineOfCycle(start + inc * static_cast<float>(i) + phaseOffsets[i]);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            const double phase = Wrap01(_phase + increment * i + phaseOffsets[i]);
            out[i] = Shape(phase, increment);
        }
    }
    _phase = Wrap01(_phase + increment * count);
}

float Adsr::Level(float time, float gate) const {
    if (time < 0.0f) {
        return 0.0f;
    }
    const float held = std::min(time, gate);
    float level = sustain;
    if (held < attack) {
        level = held / attack;
    } else if (held < attack + decay) {
        const float x = (held - attack) / decay;
        level = sustain + (1.0f - sustain) * (1.0f - x) * (1.0f - x);
    }
    if (time <= gate) {
        return level;
    }
    if (release <= 0.0f) {
        return 0.0f;
    }
    const float x = (time - gate) / release;
    return x >= 1.0f ? 0.0f : level * (1.0f - x) * (1.0f - x);
}

void OnePoleFilter::SetLowPass(float cutoffHz) {
    _coefficient = 1.0f - std::exp(-2.0f * static_cast<float>(Pi) * ClampCutoff(cutoffHz) / SampleRateF);
    _highPass = false;
}

void OnePoleFilter::SetHighPass(float cutoffHz) {
    SetLowPass(cutoffHz);
    _highPass = true;
}

float OnePoleFilter::Process(float input) {
    _state += _coefficient * (input - _state);
    return _highPass ? input - _state : _state;
}

void StateVariableFilter::Set(float cutoffHz, float q) {
    const float g = static_cast<float>(std::tan(Pi * ClampCutoff(cutoffHz) / ClipSampleRate));
    _k = 1.0f / std::max(q, 0.05f);
    _a1 = 1.0f / (1.0f + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

float StateVariableFilter::Process(float input, FilterMode mode) {
    const float v3 = input - _ic2;
    const float v1 = _a1 * _ic1 + _a2 * v3;
    const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0f * v1 - _ic1;
    _ic2 = 2.0f * v2 - _ic2;
    switch (mode) {
    case FilterMode::LowPass:
        return v2;
    case FilterMode::BandPass:
        return _k * v1;
    case FilterMode::HighPass:
        return input - _k * v1 - v2;
    }
    return v2;
}

void StateVariableFilter::ProcessBlock(float* samples, int count, FilterMode mode) {
    // The state lives in locals for the block, and the output tap is chosen once.
    float ic1 = _ic1;
    float ic2 = _ic2;
    const float a1 = _a1;
    const float a2 = _a2;
    const float a3 = _a3;
    const float k = _k;
    auto step = [&](float input, float& v1, float& v2) {
        const float v3 = input - ic2;
        v1 = a1 * ic1 + a2 * v3;
        v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
    };
    float v1 = 0.0f;
    float v2 = 0.0f;
    switch (mode) {
    case FilterMode::LowPass:
        for (int i = 0; i < count; ++i) {
            step(samples[i], v1, v2);
            samples[i] = v2;
        }
        break;
    case FilterMode::BandPass:
        for (int i = 0; i < count; ++i) {
            step(samples[i], v1, v2);
            samples[i] = k * v1;
        }
        break;
    case FilterMode::HighPass:
        for (int i = 0; i < count; ++i) {
            const float input = samples[i];
            step(input, v1, v2);
            samples[i] = input - k * v1 - v2;
        }
        break;
    }
    _ic1 = ic1;
    _ic2 = ic2;
}

void StateVariableFilter::Reset() {
    _ic1 = 0.0f;
    _ic2 = 0.0f;
}

// ---- SampleBuffer ------------------------------------------------------------------------------------------------

SampleBuffer::SampleBuffer(int channels, double seconds, bool loops)
    : _channels(channels == 2 ? 2 : 1),
      _frames(static_cast<std::size_t>(std::max<long long>(1, std::llround(seconds * ClipSampleRate)))), _loops(loops),
      _data(_frames * static_cast<std::size_t>(_channels), 0.0f) {}

PanGains PanLaw(float pan) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * static_cast<float>(Pi) * 0.25f;
    return PanGains{std::cos(angle), std::sin(angle)};
}

std::int64_t SampleBuffer::Wrap(std::int64_t frame) const {
    const std::int64_t frames = static_cast<std::int64_t>(_frames);
    frame %= frames;
    return frame < 0 ? frame + frames : frame;
}

void SampleBuffer::Mix(const SampleBuffer& source, double atSeconds, float gain, float pan) {
    const std::size_t frames = _frames;
    std::int64_t at = std::llround(atSeconds * ClipSampleRate);
    std::size_t from = 0;
    if (!_loops && at < 0) {
        // Skip what falls before the start of a one-shot; what falls after its end is cut below.
        from = static_cast<std::size_t>(-at);
        at = 0;
    }
    std::size_t frame = static_cast<std::size_t>(_loops ? Wrap(at) : at);
    const PanGains gains = PanLaw(pan);
    const float left = gains.left * gain;
    const float right = gains.right * gain;
    const int sourceChannels = source.Channels();
    const float* in = source.Data().data();

    // Copy in runs that end at this buffer's end; a loop then carries on from its start.
    while (from < source.Frames() && frame < frames) {
        const std::size_t run = std::min(source.Frames() - from, frames - frame);
        const float* src = in + from * static_cast<std::size_t>(sourceChannels);
        float* dst = _data.data() + frame * static_cast<std::size_t>(_channels);
        if (sourceChannels == 1 && _channels == 2) {
            for (std::size_t i = 0; i < run; ++i) {
                dst[2 * i] += src[i] * left;
                dst[2 * i + 1] += src[i] * right;
            }
        } else if (sourceChannels == 2 && _channels == 1) {
            for (std::size_t i = 0; i < run; ++i) {
                dst[i] += 0.5f * (src[2 * i] + src[2 * i + 1]) * gain;
            }
        } else {
            const std::size_t samples = run * static_cast<std::size_t>(_channels);
            for (std::size_t i = 0; i < samples; ++i) {
                dst[i] += src[i] * gain;
            }
        }
        from += run;
        frame += run;
        if (!_loops) {
            break;
        }
        frame = 0;
    }
}

float SampleBuffer::Peak() const {
    float peak = 0.0f;
    for (float v : _data) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

void SampleBuffer::Scale(float gain) {
    for (float& v : _data) {
        v *= gain;
    }
}

void SampleBuffer::NormalizePeak(float targetPeak) {
    const float peak = Peak();
    if (peak > 0.0f) {
        Scale(targetPeak / peak);
    }
}

void SampleBuffer::TrimTail(float threshold, double fadeSeconds) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < _data.size(); ++i) {
        if (std::abs(_data[i]) > threshold) {
            last = i / static_cast<std::size_t>(_channels);
        }
    }
    const std::size_t fade = static_cast<std::size_t>(std::max(1.0, fadeSeconds * ClipSampleRate));
    const std::size_t keep = std::min(_frames, last + fade);
    _frames = std::max<std::size_t>(keep, 1);
    _data.resize(_frames * static_cast<std::size_t>(_channels));
    const std::size_t fadeStart = _frames > fade ? _frames - fade : 0;
    for (std::size_t i = fadeStart; i < _frames; ++i) {
        const float x = static_cast<float>(_frames - 1 - i) / static_cast<float>(fade);
        for (int c = 0; c < _channels; ++c) {
            _data[i * _channels + c] *= x;
        }
    }
}

AudioClip SampleBuffer::ToClip(std::string name) const {
    std::vector<std::int16_t> samples(_data.size());
    for (std::size_t i = 0; i < _data.size(); ++i) {
        const float v = std::clamp(_data[i], -1.0f, 1.0f) * 32767.0f;
        samples[i] = static_cast<std::int16_t>(v >= 0.0f ? v + 0.5f : v - 0.5f);
    }
    return AudioClip(std::move(name), _channels, std::move(samples));
}

// ---- Notes -------------------------------------------------------------------------------------------------------

void RenderNote(SampleBuffer& out, const Patch& patch, double startSeconds, float hz, float gateSeconds, float velocity,
                std::uint64_t noiseSeed) {
    // Envelope, pitch and filter sweep move at a control rate of one value per block; the envelope is ramped
    // linearly across each block so that it stays smooth. Audio-rate work is only the oscillators and the filter.
    constexpr int Block = 32;
    const Adsr& env = patch.envelope;
    const std::int64_t start = std::llround(startSeconds * ClipSampleRate);
    const std::int64_t length = static_cast<std::int64_t>(std::ceil(env.AudibleLength(gateSeconds) * SampleRateF));
    const float dt = 1.0f / SampleRateF;

    Oscillator main(patch.wave);
    Oscillator second(patch.wave, 0.37);
    Oscillator modulator(Waveform::Sine);
    NoiseSource noise(noiseSeed);
    StateVariableFilter filter;
    filter.Set(patch.cutoffHz, patch.resonance);

    const bool fm = patch.fmRatio > 0.0f;
    const bool detune = patch.detuneCents != 0.0f;
    const bool noisy = patch.noise > 0.0f;
    const bool filtered = patch.filtered;
    const bool sweep = filtered && patch.cutoffEndHz > 0.0f && patch.cutoffTime > 0.0f;
    const float detuneRatio = std::exp2(patch.detuneCents / 1200.0f);
    const float fmFall = patch.fmDecay > 0.0f ? std::exp(-dt / patch.fmDecay) : 1.0f;
    const float sweepOctaves = sweep ? std::log2(patch.cutoffEndHz / patch.cutoffHz) : 0.0f;
    const float toneShare = 1.0f - patch.noise;
    const float amplitude = patch.gain * velocity;
    const bool stereo = out.Channels() == 2;
    float panLeft = amplitude;
    float panRight = 0.0f;
    if (stereo) {
        const PanGains gains = PanLaw(patch.pan);
        panLeft = gains.left * amplitude;
        panRight = gains.right * amplitude;
    }
    float fmDepth = patch.fmIndex / static_cast<float>(2.0 * Pi);
    float levelStart = env.Level(0.0f, gateSeconds);

    for (std::int64_t blockStart = 0; blockStart < length; blockStart += Block) {
        const int count = static_cast<int>(std::min<std::int64_t>(Block, length - blockStart));
        const float t0 = static_cast<float>(blockStart) * dt;
        const float levelEnd = env.Level(static_cast<float>(blockStart + count) * dt, gateSeconds);
        const float levelStep = (levelEnd - levelStart) / static_cast<float>(count);

        const float tMid = t0 + 0.5f * static_cast<float>(count) * dt;
        float f = hz;
        if (patch.glideTime > 0.0f && tMid < patch.glideTime) {
            f *= std::exp2(patch.glideSemitones * (1.0f - tMid / patch.glideTime) / 12.0f);
        }
        if (patch.vibratoCents > 0.0f) {
            // Small deviations: 2^(c/1200) is 1 + c ln2 / 1200 to well within a cent.
            f *= 1.0f + SineOfPhase(static_cast<double>(patch.vibratoHz) * tMid) * patch.vibratoCents * 0.000577623f;
        }
        const float f2 = f * detuneRatio;
        const float fModulator = f * patch.fmRatio;
        if (sweep) {
            const float x = std::min(tMid / patch.cutoffTime, 1.0f);
            filter.Set(patch.cutoffHz * std::exp2(sweepOctaves * x), patch.resonance);
        }

        float tone[Block];
        if (fm) {
            float offsets[Block];
            modulator.Render(offsets, count, fModulator);
            for (int j = 0; j < count; ++j) {
                offsets[j] *= fmDepth;
                fmDepth *= fmFall;
            }
            main.RenderModulated(tone, count, f, offsets);
        } else {
            main.Render(tone, count, f);
        }
        if (detune) {
            float other[Block];
            second.Render(other, count, f2);
            for (int j = 0; j < count; ++j) {
                tone[j] = 0.5f * (tone[j] + other[j]);
            }
        }
        if (noisy) {
            for (int j = 0; j < count; ++j) {
                tone[j] = tone[j] * toneShare + noise.White() * patch.noise;
            }
        }
        if (filtered) {
            filter.ProcessBlock(tone, count, patch.filterMode);
        }

        // Most blocks lie inside the buffer and are written straight; the rest go through Add, which wraps or drops.
        const std::int64_t firstFrame = start + blockStart;
        const bool inside = firstFrame >= 0 && firstFrame + count <= static_cast<std::int64_t>(out.Frames());
        for (int j = 0; j < count; ++j) {
            tone[j] *= levelStart + levelStep * static_cast<float>(j);
        }
        if (inside && stereo) {
            float* frame = out.Data().data() + static_cast<std::size_t>(firstFrame) * 2;
            for (int j = 0; j < count; ++j) {
                frame[2 * j] += tone[j] * panLeft;
                frame[2 * j + 1] += tone[j] * panRight;
            }
        } else if (inside) {
            float* frame = out.Data().data() + static_cast<std::size_t>(firstFrame);
            for (int j = 0; j < count; ++j) {
                frame[j] += tone[j] * panLeft;
            }
        } else {
            for (int j = 0; j < count; ++j) {
                out.Add(firstFrame + j, 0, tone[j] * panLeft);
                if (stereo) {
                    out.Add(firstFrame + j, 1, tone[j] * panRight);
                }
            }
        }
        levelStart = levelEnd;
    }
}

float NoteNumber(std::string_view name) {
    static constexpr int Offsets[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2) {
        throw std::invalid_argument("not a note name: '" + std::string(name) + "'");
    }
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') {
        throw std::invalid_argument("not a note name: '" + std::string(name) + "'");
    }
    int semitone = Offsets[letter - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    const std::string_view octaveText = name.substr(pos);
    if (octaveText.empty() || octaveText.size() > 2 ||
        !std::all_of(octaveText.begin(), octaveText.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); })) {
        throw std::invalid_argument("not a note name: '" + std::string(name) + "'");
    }
    const int octave = std::stoi(std::string(octaveText));
    return static_cast<float>((octave + 1) * 12 + semitone);
}

std::vector<Note> ParseNotes(std::string_view text, double startBeat) {
    std::vector<Note> notes;
    double beat = startBeat;
    double length = 1.0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == '|' || text[pos] == '\n') {
            ++pos;
            continue;
        }
        std::size_t end = text.find_first_of(" |\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;

        std::string_view pitches = token;
        float velocity = 1.0f;
        try {
            const std::size_t at = pitches.find('@');
            if (at != std::string_view::npos) {
                velocity = std::stof(std::string(pitches.substr(at + 1)));
                pitches = pitches.substr(0, at);
            }
            const std::size_t colon = pitches.find(':');
            if (colon != std::string_view::npos) {
                length = std::stod(std::string(pitches.substr(colon + 1)));
                pitches = pitches.substr(0, colon);
            }
        } catch (const std::logic_error&) {
            throw std::invalid_argument("cannot read the note '" + std::string(token) + "'");
        }
        if (!(length > 0.0)) {
            throw std::invalid_argument("the note '" + std::string(token) + "' has no length");
        }
        if (pitches != "r") {
            std::size_t from = 0;
            while (from <= pitches.size()) {
                std::size_t plus = pitches.find('+', from);
                if (plus == std::string_view::npos) {
                    plus = pitches.size();
                }
                float midi = 0.0f;
                try {
                    midi = NoteNumber(pitches.substr(from, plus - from));
                } catch (const std::invalid_argument&) {
                    throw std::invalid_argument("cannot read the note '" + std::string(token) + "'");
                }
                notes.push_back(Note{beat, length, midi, velocity});
                from = plus + 1;
            }
        }
        beat += length;
    }
    return notes;
}

std::vector<Note> ParseSteps(std::string_view steps, double stepBeats, float midi, double startBeat) {
    std::vector<Note> notes;
    double beat = startBeat;
    for (char c : steps) {
        if (c == ' ' || c == '|') {
            continue;
        }
        if (c == 'x' || c == 'X') {
            notes.push_back(Note{beat, stepBeats, midi, c == 'X' ? 1.0f : 0.6f});
        } else if (c != '.') {
            throw std::invalid_argument(std::string("step patterns use x, X and '.', not '") + c + "'");
        }
        beat += stepBeats;
    }
    return notes;
}

void RenderNotes(SampleBuffer& out, const Patch& patch, const std::vector<Note>& notes, double bpm, std::uint64_t seed,
                 double startSeconds) {
    const double secondsPerBeat = 60.0 / bpm;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Note& note = notes[i];
        RenderNote(out, patch, startSeconds + note.beat * secondsPerBeat, MidiToHz(note.midi),
                   static_cast<float>(note.beats * secondsPerBeat), note.velocity, DeriveSeed(seed, i));
        PauseSynthesis();
    }
}

// ---- Buffer effects ----------------------------------------------------------------------------------------------

void ApplyFilter(SampleBuffer& buffer, FilterMode mode, float cutoffHz, float q) {
    // Both channels go through in one pass: two independent chains of arithmetic keep the processor busier than
    // one chain after the other.
    std::array<StateVariableFilter, 2> filters;
    for (StateVariableFilter& filter : filters) {
        filter.Set(cutoffHz, q);
    }
    for (const Lap& lap : Laps(buffer, FilterMemory(cutoffHz) * std::max(q, 1.0f))) {
        if (lap.write) {
            ForFrames(buffer, lap.from, [&](float& sample, int c) { sample = filters[c].Process(sample, mode); });
        } else {
            ForFrames(buffer, lap.from, [&](float& sample, int c) { filters[c].Process(sample, mode); });
        }
    }
}

void RemoveDc(SampleBuffer& buffer) {
    // A one-pole high-pass at 8 Hz per channel.
    constexpr float CutoffHz = 8.0f;
    const float coefficient = 1.0f - std::exp(-2.0f * static_cast<float>(Pi) * CutoffHz / SampleRateF);
    float state[2] = {0.0f, 0.0f};
    for (const Lap& lap : Laps(buffer, FilterMemory(CutoffHz))) {
        if (lap.write) {
            ForFrames(buffer, lap.from, [&](float& sample, int c) {
                state[c] += coefficient * (sample - state[c]);
                sample -= state[c];
            });
        } else {
            ForFrames(buffer, lap.from, [&](float& sample, int c) { state[c] += coefficient * (sample - state[c]); });
        }
    }
    std::vector<float>& data = buffer.Data();
    const std::size_t stride = static_cast<std::size_t>(buffer.Channels());
    // The high-pass leaves a tiny residue of a constant offset; take the exact mean out of loops as well.
    if (buffer.Loops()) {
        for (std::size_t c = 0; c < stride; ++c) {
            double sum = 0.0;
            for (std::size_t i = c; i < data.size(); i += stride) {
                sum += data[i];
            }
            const float mean = static_cast<float>(sum / static_cast<double>(buffer.Frames()));
            for (std::size_t i = c; i < data.size(); i += stride) {
                data[i] -= mean;
            }
        }
    }
}

void ApplyReverb(SampleBuffer& buffer, const ReverbSettings& settings) {
    const int channels = buffer.Channels();
    const std::size_t stride = static_cast<std::size_t>(channels);
    const float feedback = 0.7f + 0.28f * std::clamp(settings.roomSize, 0.0f, 1.0f);
    const float damping = 0.4f * std::clamp(settings.damping, 0.0f, 1.0f);
    const float inputGain = 0.03f;
    const float wetGain = settings.wet * 4.0f;

    std::vector<float>& data = buffer.Data();
    const std::size_t frames = buffer.Frames();
    // Both sides hear the same dry mono send; taking it first keeps the right side from hearing the left's tail.
    std::vector<float> send(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float* frame = &data[i * stride];
        send[i] = (channels == 2 ? 0.5f * (frame[0] + frame[1]) : frame[0]) * inputGain;
    }

    // The tail falls by 60 dB after about ln(1000) / -ln(feedback) trips round the longest comb.
    const double tailSeconds = 6.9 / -std::log(feedback) * (CombLengths.back() + StereoSpread) / ClipSampleRate;
    // One bank of combs makes the tail; each side then goes through its own allpasses (of slightly different
    // lengths), which is what sets left and right apart.
    std::array<Comb, 4> combs;
    for (std::size_t k = 0; k < combs.size(); ++k) {
        combs[k].line.assign(static_cast<std::size_t>(CombLengths[k]), 0.0f);
    }
    std::array<std::array<Allpass, 2>, 2> allpasses;
    for (std::size_t c = 0; c < allpasses.size(); ++c) {
        for (std::size_t k = 0; k < AllpassLengths.size(); ++k) {
            allpasses[c][k].line.assign(static_cast<std::size_t>(AllpassLengths[k]) + c * StereoSpread, 0.0f);
        }
    }
    constexpr std::size_t Chunk = 256;
    float tail[Chunk];
    float side[Chunk];
    for (const Lap& lap : Laps(buffer, tailSeconds)) {
        for (std::size_t first = lap.from; first < frames; first += Chunk) {
            if ((first - lap.from) % PieceFrames == 0) PauseSynthesis();
            const std::size_t n = std::min(Chunk, frames - first);
            std::fill(tail, tail + n, 0.0f);
            for (Comb& comb : combs) {
                comb.Run(send.data() + first, tail, n, feedback, damping);
            }
            for (int c = 0; c < channels; ++c) {
                std::copy(tail, tail + n, side);
                for (Allpass& allpass : allpasses[static_cast<std::size_t>(c)]) {
                    allpass.Run(side, n);
                }
                if (lap.write) {
                    float* target = data.data() + first * stride + static_cast<std::size_t>(c);
                    for (std::size_t i = 0; i < n; ++i) {
                        target[i * stride] += side[i] * wetGain;
                    }
                }
            }
        }
    }
}

void ApplyEcho(SampleBuffer& buffer, double delaySeconds, float feedback, float wet, bool pingPong) {
    const int channels = buffer.Channels();
    const std::size_t delay = static_cast<std::size_t>(std::max(1LL, std::llround(delaySeconds * ClipSampleRate)));
    std::vector<std::vector<float>> lines(static_cast<std::size_t>(channels), std::vector<float>(delay, 0.0f));
    std::vector<float>& data = buffer.Data();
    const std::size_t frames = buffer.Frames();
    const bool cross = pingPong && channels == 2;
    // Repeats fall by 80 dB after ln(10^4) / -ln(feedback) of them.
    const float fb = std::clamp(feedback, 0.0f, 0.95f);
    const double tailSeconds = delaySeconds * (1.0 + 9.2 / -std::log(std::max(fb, 1e-3f)));
    std::size_t index = 0;
    for (const Lap& lap : Laps(buffer, tailSeconds)) {
        const bool write = lap.write;
        for (std::size_t i = lap.from; i < frames; ++i) {
            if ((i - lap.from) % PieceFrames == 0) PauseSynthesis();
            float* frame = &data[i * static_cast<std::size_t>(channels)];
            float delayed[2] = {lines[0][index], channels == 2 ? lines[1][index] : 0.0f};
            if (cross) {
                // The dry signal enters on the left only, then every repeat swaps sides.
                lines[0][index] = 0.5f * (frame[0] + frame[1]) + delayed[1] * fb;
                lines[1][index] = delayed[0] * fb;
            } else {
                for (int c = 0; c < channels; ++c) {
                    lines[static_cast<std::size_t>(c)][index] = frame[c] + delayed[c] * fb;
                }
            }
            if (write) {
                for (int c = 0; c < channels; ++c) {
                    frame[c] += delayed[c] * wet;
                }
            }
            index = index + 1 == delay ? 0 : index + 1;
        }
    }
}

} // namespace Aeon::Audio
