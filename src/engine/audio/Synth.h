#pragma once

// Tools for making sound out of numbers at start-up: oscillators, envelopes, filters, noise, a float mixing buffer,
// a few buffer effects and a small note sequencer. Everything is deterministic: the same calls with the same seeds
// give the same samples on every run.
//
// A SampleBuffer is either a one-shot (writes past its end are dropped) or a loop (writes past its end wrap to its
// start, and the effects run around the loop so that their state at the end flows into the start). Rendering a
// loop this way makes its seam as smooth as any other point in it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Aeon::Audio {

// Making a long clip takes a good part of a second. On a worker thread it is cut into small pieces: between two of
// them (a note, a few thousand frames of an effect) the synthesis calls its thread's pause, which may give the
// processor away, or end the making by throwing. No thread has a pause unless it sets one.
using SynthesisPause = void (*)(void* context);
// Sets the calling thread's pause (null: none).
void SetSynthesisPause(SynthesisPause pause, void* context);
// Calls the calling thread's pause, when it has one.
void PauseSynthesis();

// A small, fast, seedable pseudo-random generator (a permuted 64-bit congruential generator with 32-bit output).
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint32_t NextU32();
    float Uniform(); // in [0, 1)
    float Uniform(float low, float high);
    float Bipolar(); // in [-1, 1)
    int Range(int low, int highInclusive);

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

// A well-mixed seed for the index-th part of something seeded with seed, so parts get unrelated random streams.
std::uint64_t DeriveSeed(std::uint64_t seed, std::uint64_t index);

// White, pink and brown noise from one seeded generator.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed);
    float White(); // flat spectrum, in [-1, 1)
    float Pink();  // -3 dB per octave, roughly in [-1, 1]
    float Brown(); // -6 dB per octave, a leaky random walk roughly in [-1, 1]; remove its slow drift with RemoveDc

private:
    Rng _rng;
    float _pink[7] = {};
    float _brown = 0.0f;
};

enum class Waveform { Sine, Triangle, Saw, Square };

// sin(2 pi phase) for a phase counted in cycles (any real number), accurate to about 1e-6.
inline float SineOfPhase(double phase) {
    // Reduce to a quarter cycle around zero, where an odd Taylor polynomial of degree 11 is exact to 6e-8 (float
    // rounding adds about 1e-6); the reduction runs in double so that large phases keep their fraction.
    double r = phase - static_cast<double>(static_cast<long long>(phase));
    if (r >= 0.5) {
        r -= 1.0;
    } else if (r < -0.5) {
        r += 1.0;
    }
    if (r > 0.25) {
        r = 0.5 - r;
    } else if (r < -0.25) {
        r = -0.5 - r;
    }
    const float x = static_cast<float>(r) * 6.2831853f;
    const float x2 = x * x;
    const float p =
        1.0f +
        x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880 + x2 * (-1.0f / 39916800)))));
    return x * p;
}

// Frequency in hertz of a MIDI note number (69 = A4 = 440 Hz); fractions are fine.
float MidiToHz(float midiNote);

// A phase-accumulating oscillator. Every waveform starts at zero and rises, so a note starts without a click.
// Saw and square have band-limited edges, so high notes do not alias into noise.
class Oscillator {
public:
    explicit Oscillator(Waveform wave = Waveform::Sine, double phase = 0.0);
    // One sample at this frequency, then the phase moves on; the frequency may change every sample.
    float Next(float hz) {
        const double increment = Increment(hz);
        const float value = Shape(_phase, increment);
        Advance(increment);
        return value;
    }
    // The same, with the phase shifted by phaseOffset cycles for this sample (phase modulation, as in FM bells).
    float NextModulated(float hz, float phaseOffset) {
        const double increment = Increment(hz);
        double phase = _phase + phaseOffset;
        phase -= static_cast<double>(static_cast<long long>(phase));
        const float value = Shape(phase < 0.0 ? phase + 1.0 : phase, increment);
        Advance(increment);
        return value;
    }

    // count samples at one frequency: Next in a loop, with the waveform chosen once.
    void Render(float* out, int count, float hz);
    // The same with a phase offset (in cycles) per sample.
    void RenderModulated(float* out, int count, float hz, const float* phaseOffsets);

private:
    static double Increment(float hz) {
        // Never quite zero, so that the edge smoothing never divides by it.
        const double increment = static_cast<double>(hz) * (1.0 / ClipSampleRate);
        return increment < 1e-7 ? 1e-7 : (increment > 0.5 ? 0.5 : increment);
    }
    void Advance(double increment) {
        _phase += increment;
        if (_phase >= 1.0) {
            _phase -= 1.0;
        }
    }
    // Smooths the step of a saw or square across one sample, so the edge carries no energy above the rate's limit.
    static float PolyBlep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return static_cast<float>(t + t - t * t - 1.0);
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return static_cast<float>(t * t + t + t + 1.0);
        }
        return 0.0f;
    }
    // phase is in [0, 1).
    float Shape(double phase, double increment) const {
        switch (_wave) {
        case Waveform::Sine:
            return SineOfPhase(phase);
        case Waveform::Triangle: {
            double t = phase + 0.25;
            t = t >= 1.0 ? t - 1.0 : t;
            return static_cast<float>(1.0 - 4.0 * (t > 0.5 ? t - 0.5 : 0.5 - t));
        }
        case Waveform::Saw: {
            // Shifted half a cycle so that it starts at zero; the step sits in the middle of the cycle.
            double t = phase + 0.5;
            t = t >= 1.0 ? t - 1.0 : t;
            return static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, increment);
        }
        case Waveform::Square: {
            double t = phase + 0.5;
            t = t >= 1.0 ? t - 1.0 : t;
            return (phase < 0.5 ? 1.0f : -1.0f) + PolyBlep(phase, increment) - PolyBlep(t, increment);
        }
        }
        return 0.0f;
    }

    Waveform _wave;
    double _phase;
};

// Attack, decay, sustain, release. The gate is how long the note is held; the release begins when it ends.
// Decay and release bend like natural sounds do (quadratic), reaching exactly zero at their end.
struct Adsr {
    float attack = 0.005f; // seconds from 0 to 1
    float decay = 0.1f;    // seconds from 1 to sustain
    float sustain = 0.7f;  // level while held
    float release = 0.2f;  // seconds from the level at gate end to 0

    float Level(float time, float gate) const;
    float Length(float gate) const { return gate + release; }
    // How long the note is heard: a percussive envelope (no sustain) is silent once its decay is over, however
    // long the gate.
    float AudibleLength(float gate) const {
        return sustain <= 0.0f && gate >= attack + decay ? attack + decay : gate + release;
    }
};

// 6 dB per octave low- or high-pass: cheap smoothing and DC removal.
class OnePoleFilter {
public:
    void SetLowPass(float cutoffHz);
    void SetHighPass(float cutoffHz);
    float Process(float input);
    void Reset() { _state = 0.0f; }

private:
    float _coefficient = 1.0f;
    float _state = 0.0f;
    bool _highPass = false;
};

enum class FilterMode { LowPass, BandPass, HighPass };

// Resonant 12 dB per octave state-variable filter, in the trapezoidal form that stays stable while its cutoff moves.
// The band-pass passes its centre frequency at full level.
class StateVariableFilter {
public:
    void Set(float cutoffHz, float q);
    float Process(float input, FilterMode mode);
    // Filters count samples in place.
    void ProcessBlock(float* samples, int count, FilterMode mode);
    void Reset();

private:
    float _a1 = 0.0f, _a2 = 0.0f, _a3 = 0.0f, _k = 1.0f;
    float _ic1 = 0.0f, _ic2 = 0.0f;
};

// Left and right gains of an equal-power pan (-1 left .. 1 right); both 1/sqrt(2) in the middle.
struct PanGains {
    float left = 1.0f;
    float right = 0.0f;
};
PanGains PanLaw(float pan);

// Float samples to mix into, later turned into a clip.
class SampleBuffer {
public:
    SampleBuffer(int channels, double seconds, bool loops);

    int Channels() const { return _channels; }
    std::size_t Frames() const { return _frames; }
    double Seconds() const { return static_cast<double>(_frames) / ClipSampleRate; }
    bool Loops() const { return _loops; }

    float Get(std::size_t frame, int channel) const { return _data[frame * _channels + channel]; }
    void Set(std::size_t frame, int channel, float value) { _data[frame * _channels + channel] = value; }
    // Adds to a sample; a frame past either end wraps around a loop and is dropped from a one-shot.
    void Add(std::int64_t frame, int channel, float value) {
        if (frame < 0 || frame >= static_cast<std::int64_t>(_frames)) {
            if (!_loops) {
                return;
            }
            frame = Wrap(frame);
        }
        _data[static_cast<std::size_t>(frame) * _channels + channel] += value;
    }
    // Adds a mono value to every channel, placed by pan (-1 left .. 1 right, equal power) on a stereo buffer.
    void AddPanned(std::int64_t frame, float value, float pan) { AddPanned(frame, value, PanLaw(pan)); }
    // The same with the gains worked out once, for use sample by sample. A mono buffer takes the value as it is.
    void AddPanned(std::int64_t frame, float value, const PanGains& gains) {
        if (_channels == 1) {
            Add(frame, 0, value);
        } else {
            Add(frame, 0, value * gains.left);
            Add(frame, 1, value * gains.right);
        }
    }
    // Adds another buffer starting at a time (wrapping likewise). A mono source is panned; a stereo source into a
    // mono buffer is folded down.
    void Mix(const SampleBuffer& source, double atSeconds, float gain, float pan = 0.0f);

    float Peak() const;
    void Scale(float gain);
    // Scales so that the loudest sample sits at targetPeak (a silent buffer stays silent).
    void NormalizePeak(float targetPeak);
    // One-shots: cuts the tail after the last sample louder than threshold and fades the final few milliseconds.
    void TrimTail(float threshold, double fadeSeconds = 0.005);

    std::vector<float>& Data() { return _data; }
    const std::vector<float>& Data() const { return _data; }

    // Rounds to 16-bit, clamping anything beyond full scale.
    AudioClip ToClip(std::string name) const;

private:
    std::int64_t Wrap(std::int64_t frame) const;

    int _channels;
    std::size_t _frames;
    bool _loops;
    std::vector<float> _data;
};

// How one instrument sounds: the recipe RenderNote follows for every note. Plain data, so a sound bank reads as a
// list of recipes.
struct Patch {
    Waveform wave = Waveform::Sine;
    float gain = 1.0f;
    float pan = 0.0f;
    Adsr envelope;
    // A second oscillator this many cents above the first, mixed half and half (0: one oscillator).
    float detuneCents = 0.0f;
    // Phase modulation by a sine at fmRatio times the note's frequency; the depth starts at fmIndex and falls by
    // e every fmDecay seconds (0: stays). Bells, kalimbas, marimbas.
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    float fmDecay = 0.0f;
    // The pitch starts glideSemitones away and slides to the note over glideTime (kicks, blips, sweeps).
    float glideSemitones = 0.0f;
    float glideTime = 0.0f;
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    // Share of white noise mixed into the oscillator (1: noise only: hats, shakers, whooshes).
    float noise = 0.0f;
    // Optional filter; with cutoffEndHz > 0 the cutoff moves from cutoffHz to cutoffEndHz over cutoffTime.
    bool filtered = false;
    FilterMode filterMode = FilterMode::LowPass;
    float cutoffHz = 20000.0f;
    float cutoffEndHz = 0.0f;
    float cutoffTime = 0.0f;
    float resonance = 0.707f;
};

// Renders one note into a buffer: starts at startSeconds, is held for gateSeconds, then releases.
void RenderNote(SampleBuffer& out, const Patch& patch, double startSeconds, float hz, float gateSeconds, float velocity,
                std::uint64_t noiseSeed);

// A note of a pattern, placed in beats.
struct Note {
    double beat = 0.0;
    double beats = 1.0;
    float midi = 60.0f;
    float velocity = 1.0f;
};

// The MIDI number of a note name: letter, optional '#' or 'b', octave ("C4" = 60, "F#3" = 54, "Bb2" = 46).
// Throws std::invalid_argument for anything else.
float NoteNumber(std::string_view name);

// Parses a line of music into notes, one token after another in time:
//   "E5:1"        E5 for one beat           "r:0.5"  half a beat of rest
//   "C4+E4+G4:4"  a chord held four beats   "A4@0.6" velocity 0.6 (default 1)
//   "G5"          keeps the previous length (the first defaults to one beat)
// Throws std::invalid_argument naming the token it cannot read.
std::vector<Note> ParseNotes(std::string_view text, double startBeat = 0.0);

// Parses a step pattern: each character is one step of stepBeats; 'x' is a hit (velocity 0.6), 'X' an accent (1),
// '.' a rest; spaces and '|' are ignored, for readability. Every hit is one step long at the given MIDI note.
std::vector<Note> ParseSteps(std::string_view steps, double stepBeats, float midi, double startBeat = 0.0);

// Renders notes at a tempo, offset by startSeconds. Each note gets its own noise seed derived from seed.
void RenderNotes(SampleBuffer& out, const Patch& patch, const std::vector<Note>& notes, double bpm, std::uint64_t seed,
                 double startSeconds = 0.0);

// Filters every channel in place.
void ApplyFilter(SampleBuffer& buffer, FilterMode mode, float cutoffHz, float q = 0.707f);
// Removes any constant offset and the slow drift below about 10 Hz.
void RemoveDc(SampleBuffer& buffer);

struct ReverbSettings {
    float roomSize = 0.75f; // 0..1: how long the tail rings
    float damping = 0.4f;   // 0..1: how fast the highs die in the tail
    float wet = 0.25f;      // level of the tail added to the dry sound
};
// A small room: parallel damped combs into allpasses, decorrelated between left and right.
void ApplyReverb(SampleBuffer& buffer, const ReverbSettings& settings);
// Feedback echo; on a stereo buffer pingPong bounces the repeats between left and right.
void ApplyEcho(SampleBuffer& buffer, double delaySeconds, float feedback, float wet, bool pingPong);

} // namespace Aeon::Audio
