#include "game/sound/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/audio/Loudness.h"
#include "engine/audio/Synth.h"

namespace Tessel::Aeonfold {

using Aeon::Audio::Adsr;
using Aeon::Audio::AudioClip;
using Aeon::Audio::ClipSampleRate;
using Aeon::Audio::FilterMode;
using Aeon::Audio::NoiseSource;
using Aeon::Audio::Note;
using Aeon::Audio::OnePoleFilter;
using Aeon::Audio::Oscillator;
using Aeon::Audio::Patch;
using Aeon::Audio::Rng;
using Aeon::Audio::SampleBuffer;
using Aeon::Audio::StateVariableFilter;
using Aeon::Audio::Waveform;

namespace {

constexpr double Bpm = 96.0;
constexpr double Beat = 60.0 / Bpm;
constexpr double Bar = 4.0 * Beat;
constexpr float SampleRateF = static_cast<float>(ClipSampleRate);
// No clip peaks above -1 dBFS: room for the device's resampling.
constexpr float Headroom = 0.89f;

// ---- Instruments -------------------------------------------------------------------------------------------------

// The music's lead: a soft plucked tine. The FM overtone fades within a few hundredths of a second.
Patch Kalimba() {
    Patch p;
    p.wave = Waveform::Sine;
    p.gain = 0.6f;
    p.envelope = Adsr{0.002f, 0.9f, 0.0f, 0.3f};
    p.fmRatio = 4.0f;
    p.fmIndex = 1.3f;
    p.fmDecay = 0.06f;
    return p;
}

Patch Marimba() {
    Patch p;
    p.wave = Waveform::Sine;
    p.gain = 0.5f;
    p.envelope = Adsr{0.002f, 0.4f, 0.0f, 0.1f};
    p.fmRatio = 4.0f;
    p.fmIndex = 0.9f;
    p.fmDecay = 0.025f;
    return p;
}

// Slightly inharmonic bell for sparkles and chimes.
Patch Bell() {
    Patch p;
    p.wave = Waveform::Sine;
    p.gain = 0.5f;
    p.envelope = Adsr{0.001f, 0.7f, 0.0f, 0.2f};
    p.fmRatio = 3.5f;
    p.fmIndex = 2.0f;
    p.fmDecay = 0.15f;
    return p;
}

Patch Pad(float pan) {
    Patch p;
    p.wave = Waveform::Saw;
    p.gain = 0.13f;
    p.pan = pan;
    p.envelope = Adsr{0.8f, 0.6f, 0.8f, 1.5f};
    p.detuneCents = 7.0f;
    return p;
}

Patch Bass() {
    Patch p;
    p.wave = Waveform::Triangle;
    p.gain = 0.3f;
    p.envelope = Adsr{0.01f, 0.3f, 0.6f, 0.2f};
    return p;
}

Patch Pluck(float pan) {
    Patch p;
    p.wave = Waveform::Triangle;
    p.gain = 0.11f;
    p.pan = pan;
    p.envelope = Adsr{0.003f, 0.25f, 0.0f, 0.1f};
    return p;
}

Patch Shaker(float pan) {
    Patch p;
    p.gain = 0.07f;
    p.pan = pan;
    p.noise = 1.0f;
    p.envelope = Adsr{0.002f, 0.05f, 0.0f, 0.02f};
    p.filtered = true;
    p.filterMode = FilterMode::HighPass;
    p.cutoffHz = 5500.0f;
    return p;
}

Patch Tambourine(float pan) {
    Patch p;
    p.gain = 0.12f;
    p.pan = pan;
    p.noise = 1.0f;
    p.envelope = Adsr{0.001f, 0.09f, 0.0f, 0.03f};
    p.filtered = true;
    p.filterMode = FilterMode::BandPass;
    p.cutoffHz = 7500.0f;
    p.resonance = 1.5f;
    return p;
}

Patch SoftKick() {
    Patch p;
    p.gain = 0.12f;
    p.envelope = Adsr{0.002f, 0.25f, 0.0f, 0.05f};
    p.glideSemitones = 24.0f;
    p.glideTime = 0.05f;
    return p;
}

Patch Brass() {
    Patch p;
    p.wave = Waveform::Saw;
    p.gain = 0.35f;
    p.envelope = Adsr{0.02f, 0.15f, 0.75f, 0.25f};
    p.detuneCents = 6.0f;
    p.vibratoHz = 5.0f;
    p.vibratoCents = 12.0f;
    p.filtered = true;
    p.cutoffHz = 500.0f;
    p.cutoffEndHz = 2800.0f;
    p.cutoffTime = 0.08f;
    p.resonance = 1.0f;
    return p;
}

// A low drum hit: a sine that drops onto its pitch.
Patch Thump(float gain, float decay) {
    Patch p;
    p.gain = gain;
    p.envelope = Adsr{0.001f, decay, 0.0f, 0.03f};
    p.glideSemitones = 10.0f;
    p.glideTime = 0.04f;
    return p;
}

// A noise burst through a band-pass: clicks, knocks, lock mechanisms.
Patch Click(float centerHz, float decay, float gain) {
    Patch p;
    p.gain = gain;
    p.noise = 1.0f;
    p.envelope = Adsr{0.0005f, decay, 0.0f, 0.003f};
    p.filtered = true;
    p.filterMode = FilterMode::BandPass;
    p.cutoffHz = centerHz;
    p.resonance = 2.5f;
    return p;
}

void Play(SampleBuffer& out, const Patch& patch, double at, std::string_view note, float gate, float velocity,
          std::uint64_t seed) {
    Aeon::Audio::RenderNote(out, patch, at, Aeon::Audio::MidiToHz(Aeon::Audio::NoteNumber(note)), gate, velocity, seed);
}

void Line(SampleBuffer& out, const Patch& patch, std::string_view notes, std::uint64_t seed, double atBeat = 0.0) {
    Aeon::Audio::RenderNotes(out, patch, Aeon::Audio::ParseNotes(notes, atBeat), Bpm, seed);
}

// A frequency close to hz that fits a whole number of cycles into a loop, so a held tone meets itself at the seam.
double LoopFrequency(double hz, double seconds) {
    return std::max(1.0, std::round(hz * seconds)) / seconds;
}

// ---- Custom voices -----------------------------------------------------------------------------------------------

// One hand clap: three quick bursts of band-passed noise and a short room tail.
void RenderClap(SampleBuffer& out, double at, float pan, float centerHz, float gain, std::uint64_t seed) {
    NoiseSource noise(seed);
    StateVariableFilter filter;
    filter.Set(centerHz, 1.2f);
    const std::int64_t start = std::llround(at * ClipSampleRate);
    const int length = static_cast<int>(0.16 * ClipSampleRate);
    const int burstSpacing = static_cast<int>(0.009 * ClipSampleRate);
    const float burstFall = std::exp(-1.0f / (0.003f * SampleRateF));
    const float tailFall = std::exp(-1.0f / (0.045f * SampleRateF));
    const int attack = static_cast<int>(0.0005 * ClipSampleRate);
    const Aeon::Audio::PanGains place = Aeon::Audio::PanLaw(pan);
    float burst = 0.0f;
    float tail = 0.0f;
    for (int i = 0; i < length; ++i) {
        if (i % burstSpacing == 0 && i <= 2 * burstSpacing) {
            burst = 1.0f;
        }
        if (i == 2 * burstSpacing) {
            tail = 0.8f;
        }
        float level = std::max(burst, tail);
        if (i < attack) {
            level *= static_cast<float>(i) / static_cast<float>(attack);
        }
        const float s = filter.Process(noise.White(), FilterMode::BandPass) * level * gain;
        out.AddPanned(start + i, s, place);
        burst *= burstFall;
        tail *= tailFall;
    }
}

// A sung "la": a buzzing saw shaped by three vowel formants, the first of which opens from the "l" into "ah".
void RenderSyllable(SampleBuffer& out, double at, float hz, float gate, float velocity, float pan, std::uint64_t seed) {
    Rng rng(seed);
    Oscillator voice(Waveform::Saw);
    const double vibratoPhase = rng.Uniform();
    std::array<StateVariableFilter, 3> formants;
    const std::array<float, 3> fromHz = {350.0f, 1000.0f, 2700.0f};
    const std::array<float, 3> toHz = {760.0f, 1180.0f, 2650.0f};
    const std::array<float, 3> q = {6.0f, 8.0f, 10.0f};
    const std::array<float, 3> gains = {1.0f, 0.55f, 0.28f};
    const Adsr env{0.035f, 0.08f, 0.8f, 0.12f};
    const float opening = 0.06f;
    const float vibratoRate = 5.2f + rng.Uniform(-0.4f, 0.4f);
    const std::int64_t start = std::llround(at * ClipSampleRate);
    const std::int64_t length = static_cast<std::int64_t>(env.Length(gate) * SampleRateF);
    const Aeon::Audio::PanGains place = Aeon::Audio::PanLaw(pan);
    for (std::size_t k = 0; k < formants.size(); ++k) {
        formants[k].Set(fromHz[k], q[k]);
    }
    // Envelope, pitch and formant glide move once per 16 samples; the envelope is ramped across each block.
    constexpr std::int64_t Block = 16;
    float levelStart = 0.0f;
    for (std::int64_t blockStart = 0; blockStart < length; blockStart += Block) {
        const std::int64_t count = std::min(Block, length - blockStart);
        const float t = static_cast<float>(blockStart) / SampleRateF;
        const float levelEnd = env.Level(static_cast<float>(blockStart + count) / SampleRateF, gate) * velocity * 0.5f;
        const float levelStep = (levelEnd - levelStart) / static_cast<float>(count);
        if (t <= opening + 0.001f) {
            const float x = std::min(t / opening, 1.0f);
            for (std::size_t k = 0; k < formants.size(); ++k) {
                formants[k].Set(fromHz[k] + (toHz[k] - fromHz[k]) * x, q[k]);
            }
        }
        // Singers scoop into a note from a little below, and their vibrato grows as the note settles.
        const float scoop = t < 0.05f ? 1.0f - 0.018f * (1.0f - t / 0.05f) : 1.0f;
        const float wobble = Aeon::Audio::SineOfPhase(static_cast<double>(vibratoRate) * t + vibratoPhase) * 0.012f *
                             std::min(t / 0.2f, 1.0f);
        const float f = hz * scoop * (1.0f + wobble);
        float buzz[Block];
        float sung[Block] = {};
        voice.Render(buzz, static_cast<int>(count), f);
        for (std::size_t k = 0; k < formants.size(); ++k) {
            float band[Block];
            std::copy(buzz, buzz + count, band);
            formants[k].ProcessBlock(band, static_cast<int>(count), FilterMode::BandPass);
            for (std::int64_t j = 0; j < count; ++j) {
                sung[j] += band[j] * gains[k];
            }
        }
        float level = levelStart;
        for (std::int64_t j = 0; j < count; ++j, level += levelStep) {
            out.AddPanned(start + blockStart + j, sung[j] * level, place);
        }
        levelStart = levelEnd;
    }
}

// A distant roll of thunder: low brown noise that swells, flickers and fades.
SampleBuffer ThunderRoll(double seconds, float attack, float cutoffHz, std::uint64_t seed) {
    SampleBuffer roll(1, seconds, false);
    NoiseSource noise(seed);
    NoiseSource flickerNoise(Aeon::Audio::DeriveSeed(seed, 1));
    OnePoleFilter flicker;
    flicker.SetLowPass(6.0f);
    const float decay = static_cast<float>(seconds) - attack;
    for (std::size_t i = 0; i < roll.Frames(); ++i) {
        const float t = static_cast<float>(i) / SampleRateF;
        const float shape = t < attack ? (t / attack) * (t / attack)
                                       : std::exp(-3.5f * (t - attack) / decay) * (1.0f - (t - attack) / decay);
        const float wobble = 0.55f + 4.0f * std::abs(flicker.Process(flickerNoise.White()));
        roll.Set(i, 0, noise.Brown() * shape * wobble);
    }
    Aeon::Audio::ApplyFilter(roll, FilterMode::LowPass, cutoffHz);
    Aeon::Audio::ApplyFilter(roll, FilterMode::LowPass, cutoffHz);
    Aeon::Audio::RemoveDc(roll);
    return roll;
}

// ---- Loops -------------------------------------------------------------------------------------------------------

struct Chord {
    const char* low;
    const char* mid;
    const char* high;
    const char* root;
    const char* fifth;
};

// Twelve bars in C: I vi IV V twice, then IV V vi V, which leads back into the first bar.
constexpr std::array<Chord, 12> MusicChords = {{
    {"C4", "E4", "G4", "C2", "G2"},
    {"A3", "C4", "E4", "A1", "E2"},
    {"A3", "C4", "F4", "F2", "C3"},
    {"B3", "D4", "G4", "G2", "D3"},
    {"C4", "E4", "G4", "C2", "G2"},
    {"A3", "C4", "E4", "A1", "E2"},
    {"A3", "C4", "F4", "F2", "C3"},
    {"B3", "D4", "G4", "G2", "D3"},
    {"A3", "C4", "F4", "F2", "C3"},
    {"B3", "D4", "G4", "G2", "D3"},
    {"A3", "C4", "E4", "A1", "E2"},
    {"B3", "D4", "G4", "G2", "D3"},
}};

constexpr std::string_view MusicMelody =
    "E5:1 G5:1 C6:1.5 G5:0.5 | A5:1.5 G5:0.5 E5:2 | F5:1 A5:1 C6:1 A5:1 | G5:1.5 D5:0.5 D5:1 r:1 |"
    "E5:1 G5:1 C6:1 D6:1 | E6:1.5 D6:0.5 C6:1 A5:1 | C6:1 A5:1 F5:1 A5:1 | G5:3 r:1 |"
    "A5:0.5 C6:0.5 A5:1 G5:1 F5:1 | G5:0.5 B5:0.5 D6:1 B5:1 G5:1 | C6:1.5 B5:0.5 A5:1 E5:1 |"
    "D5:1 G5:1 B5:1 A5:0.5 G5:0.5";

// About half a minute of gentle music: pad, bass, a kalimba tune with echoes, a plucked arpeggio, shaker and a soft
// pulse, all rendered around the loop so that it joins itself without a seam.
constexpr double MusicLength = Bar * static_cast<double>(MusicChords.size());

SampleBuffer MakeBackgroundMusic(std::uint64_t seed) {
    const double length = MusicLength;
    SampleBuffer music(2, length, true);

    std::string padLow, padMid, padHigh, bass, arpLeft, arpRight;
    for (const Chord& chord : MusicChords) {
        padLow += std::string(chord.low) + ":4 ";
        padMid += std::string(chord.mid) + ":4 ";
        padHigh += std::string(chord.high) + ":4 ";
        bass += std::string(chord.root) + ":2 " + chord.root + ":1.5 " + chord.fifth + ":0.5 ";
        // Eighth notes up and down the chord, alternating sides.
        const std::array<std::string, 8> steps = {
            std::string(chord.low), chord.mid, chord.high, chord.mid, chord.high, chord.mid, chord.low, chord.mid};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            std::string& side = i % 2 == 0 ? arpLeft : arpRight;
            std::string& other = i % 2 == 0 ? arpRight : arpLeft;
            side += steps[i] + ":0.5@" + (i % 2 == 0 ? "0.8 " : "0.6 ");
            other += "r:0.5 ";
        }
    }
    // Pad, bass and plucks each play through one filter on their bus: the same sound as a filter per note, for a
    // fraction of the work. Each bus lives only until it is mixed in: half a minute of stereo is ten megabytes.
    {
        SampleBuffer pads(2, length, true);
        Line(pads, Pad(-0.5f), padLow, Aeon::Audio::DeriveSeed(seed, 1));
        Line(pads, Pad(0.0f), padMid, Aeon::Audio::DeriveSeed(seed, 2));
        Line(pads, Pad(0.5f), padHigh, Aeon::Audio::DeriveSeed(seed, 3));
        Aeon::Audio::ApplyFilter(pads, FilterMode::LowPass, 900.0f, 0.6f);
        music.Mix(pads, 0.0, 1.0f);
    }
    {
        SampleBuffer bassBus(1, length, true);
        Line(bassBus, Bass(), bass, Aeon::Audio::DeriveSeed(seed, 4));
        Aeon::Audio::ApplyFilter(bassBus, FilterMode::LowPass, 500.0f);
        music.Mix(bassBus, 0.0, 1.0f);
    }
    {
        SampleBuffer plucks(2, length, true);
        Line(plucks, Pluck(-0.6f), arpLeft, Aeon::Audio::DeriveSeed(seed, 5));
        Line(plucks, Pluck(0.6f), arpRight, Aeon::Audio::DeriveSeed(seed, 6));
        Aeon::Audio::ApplyFilter(plucks, FilterMode::LowPass, 2500.0f);
        music.Mix(plucks, 0.0, 1.0f);
    }

    std::string shaker;
    std::string kick;
    for (std::size_t bar = 0; bar < MusicChords.size(); ++bar) {
        shaker += "xXxXxXxX";
        kick += "X...x...";
    }
    Aeon::Audio::RenderNotes(music, Shaker(0.25f), Aeon::Audio::ParseSteps(shaker, 0.5, 60.0f), Bpm,
                             Aeon::Audio::DeriveSeed(seed, 7));
    Aeon::Audio::RenderNotes(music, SoftKick(), Aeon::Audio::ParseSteps(kick, 0.5, Aeon::Audio::NoteNumber("C2")), Bpm,
                             Aeon::Audio::DeriveSeed(seed, 8));

    {
        SampleBuffer melody(2, length, true);
        Line(melody, Kalimba(), MusicMelody, Aeon::Audio::DeriveSeed(seed, 9));
        Aeon::Audio::ApplyEcho(melody, 0.75 * Beat, 0.35f, 0.3f, true);
        music.Mix(melody, 0.0, 1.0f);
    }

    Aeon::Audio::ApplyReverb(music, Aeon::Audio::ReverbSettings{0.8f, 0.5f, 0.22f});
    return music;
}

// Four bars of a cheerful crowd in the music's key and tempo: clapping on two and four, a tambourine, a marimba
// riff and a few voices singing "la".
constexpr double CrowdLength = 4.0 * Bar;

SampleBuffer MakeHappyHumans(std::uint64_t seed) {
    const double length = CrowdLength;
    SampleBuffer crowd(2, length, true);
    Rng rng(seed);

    // Five people clap, each a little early or late and at their own place.
    for (int clapper = 0; clapper < 5; ++clapper) {
        const float pan = rng.Uniform(-0.8f, 0.8f);
        const float center = rng.Uniform(900.0f, 1600.0f);
        const float gain = rng.Uniform(0.5f, 0.8f);
        for (int beat = 1; beat < 16; beat += 2) {
            const double at = beat * Beat + rng.Uniform(-0.006f, 0.012f);
            RenderClap(crowd, at, pan, center, gain * rng.Uniform(0.85f, 1.0f), rng.NextU32());
        }
    }
    // A quick double clap to turn the phrase around.
    RenderClap(crowd, 15.5 * Beat, 0.3f, 1300.0f, 0.5f, rng.NextU32());

    Aeon::Audio::RenderNotes(
        crowd, Tambourine(0.4f),
        Aeon::Audio::ParseSteps("x.X.x.X.x.X.x.XX x.X.x.X.x.X.x.X. x.X.x.X.x.X.x.XX x.X.x.X.xXX.x.X.", 0.25, 60.0f),
        Bpm, Aeon::Audio::DeriveSeed(seed, 1));

    Patch marimba = Marimba();
    marimba.gain = 0.3f;
    marimba.pan = -0.3f;
    Line(crowd, marimba,
         "C5:0.5 E5:0.5 G5:0.5 E5:0.5 A5:0.5 G5:0.5 E5:1 | D5:0.5 E5:0.5 G5:0.5 A5:0.5 G5:1 E5:1 |"
         "C5:0.5 E5:0.5 G5:0.5 C6:0.5 A5:0.5 G5:0.5 E5:0.5 D5:0.5 | E5:0.5 D5:0.5 C5:1 G4:1 r:1",
         Aeon::Audio::DeriveSeed(seed, 2));

    // Two sung lines, three singers each, slightly apart in time, tuning and place.
    const std::array<std::string_view, 2> voices = {
        "G4:0.5 G4:0.5 A4:1 G4:1 r:1 | E4:0.5 G4:0.5 A4:0.5 C5:0.5 A4:1 r:1 |"
        "G4:0.5 G4:0.5 A4:1 C5:1 r:1 | D5:0.5 C5:0.5 A4:0.5 G4:0.5 G4:1 r:1",
        "E4:0.5 E4:0.5 E4:1 E4:1 r:1 | C4:0.5 E4:0.5 E4:0.5 G4:0.5 E4:1 r:1 |"
        "E4:0.5 E4:0.5 E4:1 G4:1 r:1 | A4:0.5 G4:0.5 E4:0.5 D4:0.5 D4:1 r:1",
    };
    for (std::string_view line : voices) {
        const std::vector<Note> notes = Aeon::Audio::ParseNotes(line);
        for (int singer = 0; singer < 3; ++singer) {
            const float pan = rng.Uniform(-0.7f, 0.7f);
            const float detune = std::exp2(rng.Uniform(-8.0f, 8.0f) / 1200.0f);
            const float octave = singer == 2 ? 0.5f : 1.0f;
            for (const Note& note : notes) {
                const double at = note.beat * Beat + rng.Uniform(0.0f, 0.015f);
                RenderSyllable(crowd, at, Aeon::Audio::MidiToHz(note.midi) * detune * octave,
                               static_cast<float>(note.beats * Beat * 0.85), 0.35f * note.velocity, pan, rng.NextU32());
            }
        }
    }

    Aeon::Audio::ApplyReverb(crowd, Aeon::Audio::ReverbSettings{0.7f, 0.4f, 0.2f});
    return crowd;
}

// Rain on the left and right, droplets, a low rumble with a soft C drone under it, and two distant rolls of thunder.
constexpr double StormLength = 4.0 * Bar;

SampleBuffer MakeStormLoop(std::uint64_t seed) {
    const double length = StormLength;
    SampleBuffer storm(2, length, true);
    const std::size_t frames = storm.Frames();
    const double framesD = static_cast<double>(frames);

    // Rain: pink noise, its own stream on each side, gently swelling three times per loop.
    SampleBuffer rain(2, length, true);
    for (int c = 0; c < 2; ++c) {
        NoiseSource noise(Aeon::Audio::DeriveSeed(seed, 1 + static_cast<std::uint64_t>(c)));
        for (std::size_t i = 0; i < frames; ++i) {
            rain.Set(i, c, noise.Pink());
        }
    }
    Aeon::Audio::ApplyFilter(rain, FilterMode::HighPass, 400.0f);
    Aeon::Audio::ApplyFilter(rain, FilterMode::LowPass, 7000.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        const double x = static_cast<double>(i) / framesD;
        for (int c = 0; c < 2; ++c) {
            const float swell = 0.8f + 0.2f * Aeon::Audio::SineOfPhase(3.0 * x + 0.3 * c);
            rain.Set(i, c, rain.Get(i, c) * swell);
        }
    }
    storm.Mix(rain, 0.0, 0.9f);

    // Droplets: short bright plinks falling here and there.
    Rng rng(Aeon::Audio::DeriveSeed(seed, 3));
    Patch drop;
    drop.envelope = Adsr{0.0005f, 0.018f, 0.0f, 0.005f};
    drop.glideSemitones = 7.0f;
    drop.glideTime = 0.01f;
    const int drops = static_cast<int>(45.0 * length);
    for (int i = 0; i < drops; ++i) {
        drop.pan = rng.Uniform(-0.9f, 0.9f);
        drop.gain = rng.Uniform(0.03f, 0.12f);
        Aeon::Audio::RenderNote(storm, drop, rng.Uniform(0.0f, static_cast<float>(length)),
                                rng.Uniform(2000.0f, 5500.0f), 0.005f, 1.0f, rng.NextU32());
    }

    // Rumble: brown noise below 140 Hz, swelling once per loop, with the key's root and fifth humming beneath.
    SampleBuffer rumble(1, length, true);
    NoiseSource brown(Aeon::Audio::DeriveSeed(seed, 4));
    for (std::size_t i = 0; i < frames; ++i) {
        rumble.Set(i, 0, brown.Brown());
    }
    Aeon::Audio::ApplyFilter(rumble, FilterMode::LowPass, 140.0f);
    Aeon::Audio::ApplyFilter(rumble, FilterMode::LowPass, 140.0f);
    Aeon::Audio::RemoveDc(rumble);
    const double root = LoopFrequency(Aeon::Audio::MidiToHz(Aeon::Audio::NoteNumber("C2")), length);
    const double fifth = LoopFrequency(Aeon::Audio::MidiToHz(Aeon::Audio::NoteNumber("G2")), length);
    for (std::size_t i = 0; i < frames; ++i) {
        const double x = static_cast<double>(i) / framesD;
        const float swell = 0.65f + 0.35f * Aeon::Audio::SineOfPhase(x);
        const float drone =
            0.10f * Aeon::Audio::SineOfPhase(root * length * x) + 0.05f * Aeon::Audio::SineOfPhase(fifth * length * x);
        rumble.Set(i, 0, (rumble.Get(i, 0) * 1.6f + drone) * swell);
    }
    storm.Mix(rumble, 0.0, 1.0f);

    // Two rolls of thunder far away; the second rings over the seam into the start.
    storm.Mix(ThunderRoll(3.4, 0.35f, 260.0f, Aeon::Audio::DeriveSeed(seed, 5)), 1.8, 0.9f, -0.3f);
    storm.Mix(ThunderRoll(3.8, 0.5f, 220.0f, Aeon::Audio::DeriveSeed(seed, 6)), 7.3, 0.7f, 0.4f);
    return storm;
}

// ---- One-shots ---------------------------------------------------------------------------------------------------

// Played on every rise of the resources, so it is tiny and soft: two glassy tings a fifth apart.
SampleBuffer MakePearlEarning(std::uint64_t seed) {
    SampleBuffer out(1, 0.5, false);
    Patch ting;
    ting.envelope = Adsr{0.001f, 0.22f, 0.0f, 0.05f};
    ting.fmRatio = 2.0f;
    ting.fmIndex = 1.0f;
    ting.fmDecay = 0.05f;
    Play(out, ting, 0.0, "E6", 0.2f, 0.6f, seed);
    Play(out, ting, 0.045, "B6", 0.2f, 0.45f, seed + 1);
    return out;
}

SampleBuffer MakeUpgradeButtonClick(std::uint64_t seed) {
    SampleBuffer out(1, 0.35, false);
    Patch click = Click(3500.0f, 0.006f, 0.6f);
    click.filterMode = FilterMode::HighPass;
    Play(out, click, 0.0, "C4", 0.004f, 1.0f, seed);
    Patch blip;
    blip.wave = Waveform::Triangle;
    blip.gain = 0.6f;
    blip.envelope = Adsr{0.002f, 0.1f, 0.0f, 0.04f};
    blip.glideSemitones = -5.0f;
    blip.glideTime = 0.05f;
    Play(out, blip, 0.005, "G5", 0.08f, 1.0f, seed + 1);
    blip.wave = Waveform::Sine;
    blip.gain = 0.25f;
    Play(out, blip, 0.005, "G6", 0.08f, 1.0f, seed + 2);
    return out;
}

SampleBuffer MakeWindowOpening(std::uint64_t seed) {
    SampleBuffer out(1, 1.5, false);
    Patch whoosh;
    whoosh.noise = 1.0f;
    whoosh.gain = 0.6f;
    whoosh.envelope = Adsr{0.12f, 0.15f, 0.0f, 0.05f};
    whoosh.filtered = true;
    whoosh.filterMode = FilterMode::BandPass;
    whoosh.cutoffHz = 500.0f;
    whoosh.cutoffEndHz = 3500.0f;
    whoosh.cutoffTime = 0.22f;
    whoosh.resonance = 1.5f;
    Play(out, whoosh, 0.0, "C4", 0.12f, 1.0f, seed);
    Play(out, Marimba(), 0.1, "C5", 0.2f, 0.7f, seed + 1);
    Play(out, Marimba(), 0.1, "G5", 0.2f, 0.55f, seed + 2);
    Aeon::Audio::ApplyReverb(out, Aeon::Audio::ReverbSettings{0.3f, 0.5f, 0.15f});
    return out;
}

// Level-up and storm reward: a run up the chord, a brass chord, a cymbal swell and sparkles.
SampleBuffer MakeWindowCelebrationOpening(std::uint64_t seed) {
    SampleBuffer out(1, 3.4, false);
    const std::array<const char*, 4> run = {"C5", "E5", "G5", "C6"};
    for (std::size_t i = 0; i < run.size(); ++i) {
        Play(out, Marimba(), 0.07 * static_cast<double>(i), run[i], 0.1f, 0.8f, seed + i);
    }
    for (const char* note : {"C4", "E4", "G4", "C5"}) {
        Patch brass = Brass();
        brass.gain = 0.22f;
        brass.cutoffEndHz = 3200.0f;
        brass.cutoffTime = 0.15f;
        Play(out, brass, 0.28, note, 0.6f, 1.0f, seed + 10);
    }
    Patch cymbal;
    cymbal.noise = 1.0f;
    cymbal.gain = 0.15f;
    cymbal.envelope = Adsr{0.01f, 0.9f, 0.0f, 0.2f};
    cymbal.filtered = true;
    cymbal.filterMode = FilterMode::HighPass;
    cymbal.cutoffHz = 6000.0f;
    Play(out, cymbal, 0.28, "C4", 0.05f, 1.0f, seed + 11);

    Rng rng(seed);
    const std::array<const char*, 6> sparkle = {"C6", "D6", "E6", "G6", "A6", "C7"};
    Patch bell = Bell();
    for (int i = 0; i < 10; ++i) {
        Play(out, bell, rng.Uniform(0.3f, 1.2f), sparkle[static_cast<std::size_t>(rng.Range(0, 5))], 0.1f,
             rng.Uniform(0.3f, 0.6f), rng.NextU32());
    }
    Aeon::Audio::ApplyReverb(out, Aeon::Audio::ReverbSettings{0.5f, 0.4f, 0.3f});
    return out;
}

SampleBuffer MakeBuildingUnlocked(std::uint64_t seed) {
    SampleBuffer out(1, 2.6, false);
    // The lock: two metallic clicks and a small clunk.
    Play(out, Click(4000.0f, 0.01f, 0.5f), 0.0, "C4", 0.005f, 1.0f, seed);
    Play(out, Click(3200.0f, 0.012f, 0.5f), 0.05, "C4", 0.005f, 1.0f, seed + 1);
    Play(out, Thump(0.5f, 0.06f), 0.05, "F3", 0.02f, 1.0f, seed + 2);
    // Then it opens: a glockenspiel run up to the high C, the last note left ringing.
    const std::array<const char*, 5> run = {"G4", "C5", "E5", "G5", "C6"};
    Patch bell = Bell();
    bell.fmRatio = 3.0f;
    bell.fmIndex = 1.4f;
    for (std::size_t i = 0; i < run.size(); ++i) {
        Play(out, bell, 0.12 + 0.06 * static_cast<double>(i), run[i], 0.1f, i + 1 == run.size() ? 0.9f : 0.6f,
             seed + 3 + i);
    }
    Aeon::Audio::ApplyReverb(out, Aeon::Audio::ReverbSettings{0.5f, 0.4f, 0.3f});
    return out;
}

SampleBuffer MakeBuildingBought(std::uint64_t seed) {
    SampleBuffer out(1, 2.0, false);
    // Two hammer knocks on wood, then a bright two-note chime.
    Play(out, Thump(0.8f, 0.12f), 0.0, "C#3", 0.02f, 1.0f, seed);
    Play(out, Click(1800.0f, 0.02f, 0.4f), 0.0, "C4", 0.01f, 1.0f, seed + 1);
    Play(out, Thump(0.6f, 0.1f), 0.09, "F3", 0.02f, 1.0f, seed + 2);
    Play(out, Click(2100.0f, 0.02f, 0.35f), 0.09, "C4", 0.01f, 1.0f, seed + 3);
    Play(out, Marimba(), 0.18, "E5", 0.15f, 0.9f, seed + 4);
    Play(out, Marimba(), 0.26, "C6", 0.3f, 0.9f, seed + 5);
    Aeon::Audio::ApplyReverb(out, Aeon::Audio::ReverbSettings{0.4f, 0.4f, 0.2f});
    return out;
}

// The ruler's offer: a short royal call, G up to C, over a timpani stroke.
SampleBuffer MakeRulerIconAppearance(std::uint64_t seed) {
    SampleBuffer out(1, 2.4, false);
    Play(out, Thump(0.6f, 0.4f), 0.0, "C3", 0.05f, 1.0f, seed);
    Play(out, Brass(), 0.0, "G4", 0.12f, 0.9f, seed + 1);
    Play(out, Brass(), 0.0, "E4", 0.12f, 0.6f, seed + 2);
    Play(out, Brass(), 0.16, "C5", 0.45f, 1.0f, seed + 3);
    Play(out, Brass(), 0.16, "G4", 0.45f, 0.65f, seed + 4);
    Aeon::Audio::ApplyReverb(out, Aeon::Audio::ReverbSettings{0.5f, 0.4f, 0.3f});
    return out;
}

// The double-income offer: bling, bling, with an echo.
SampleBuffer MakeX2IconAppearance(std::uint64_t seed) {
    SampleBuffer out(1, 1.4, false);
    Patch bling = Bell();
    bling.fmRatio = 2.0f;
    bling.fmIndex = 1.5f;
    bling.glideSemitones = -2.0f;
    bling.glideTime = 0.03f;
    bling.envelope = Adsr{0.001f, 0.35f, 0.0f, 0.1f};
    Play(out, bling, 0.0, "C6", 0.1f, 0.8f, seed);
    Play(out, bling, 0.09, "G6", 0.1f, 0.8f, seed + 1);
    Aeon::Audio::ApplyEcho(out, 0.12, 0.3f, 0.35f, false);
    return out;
}

// The double income switched on: a rising sweep that lands on a bright chord.
SampleBuffer MakeX2Apply(std::uint64_t seed) {
    SampleBuffer out(1, 2.8, false);
    Patch riser;
    riser.wave = Waveform::Saw;
    riser.gain = 0.3f;
    riser.detuneCents = 10.0f;
    riser.envelope = Adsr{0.05f, 0.3f, 0.0f, 0.05f};
    riser.glideSemitones = -24.0f;
    riser.glideTime = 0.35f;
    riser.filtered = true;
    riser.cutoffHz = 400.0f;
    riser.cutoffEndHz = 5000.0f;
    riser.cutoffTime = 0.35f;
    Play(out, riser, 0.0, "C6", 0.35f, 1.0f, seed);
    Patch bell = Bell();
    bell.fmRatio = 2.0f;
    std::uint64_t part = 1;
    for (const char* note : {"C5", "E5", "G5", "C6"}) {
        Play(out, bell, 0.36, note, 0.2f, 0.6f, seed + part++);
    }
    Play(out, Thump(0.5f, 0.3f), 0.36, "C3", 0.05f, 1.0f, seed + part);
    Aeon::Audio::ApplyReverb(out, Aeon::Audio::ReverbSettings{0.5f, 0.4f, 0.3f});
    return out;
}

// The magic bird's quack: a nasal buzz falling in pitch, with a little rasp.
SampleBuffer MakeBirdQuack(std::uint64_t seed) {
    SampleBuffer out(1, 0.45, false);
    NoiseSource noise(seed);
    Oscillator buzz(Waveform::Saw);
    Oscillator rasp(Waveform::Sine);
    StateVariableFilter nose;
    StateVariableFilter bill;
    StateVariableFilter body;
    nose.Set(1050.0f, 4.0f);
    bill.Set(2400.0f, 5.0f);
    body.Set(700.0f, 0.7f);
    const Adsr env{0.012f, 0.05f, 0.75f, 0.07f};
    const float gate = 0.16f;
    const std::size_t length = static_cast<std::size_t>(env.Length(gate) * SampleRateF);
    for (std::size_t i = 0; i < length && i < out.Frames(); ++i) {
        const float t = static_cast<float>(i) / SampleRateF;
        const float hz = 430.0f * std::pow(620.0f / 430.0f, std::max(0.0f, 1.0f - t / 0.18f));
        const float source = buzz.Next(hz) * (1.0f - 0.3f * (0.5f + 0.5f * rasp.Next(35.0f))) + 0.08f * noise.White();
        const float s = nose.Process(source, FilterMode::BandPass) + 0.6f * bill.Process(source, FilterMode::BandPass) +
                        0.2f * body.Process(source, FilterMode::LowPass);
        out.Set(i, 0, s * env.Level(t, gate));
    }
    // The saw's top harmonics only fizz; without them the call stays a friendly quack when it comes again and again.
    Aeon::Audio::ApplyFilter(out, FilterMode::LowPass, 3200.0f);
    return out;
}

// A tap on the storm cloud: a soft poof with a thump and a tiny spark.
SampleBuffer MakeStormOnTap(std::uint64_t seed) {
    SampleBuffer out(1, 0.6, false);
    Patch poof;
    poof.noise = 1.0f;
    poof.gain = 0.8f;
    poof.envelope = Adsr{0.004f, 0.25f, 0.0f, 0.05f};
    poof.filtered = true;
    poof.cutoffHz = 4000.0f;
    poof.cutoffEndHz = 250.0f;
    poof.cutoffTime = 0.25f;
    poof.resonance = 1.2f;
    Play(out, poof, 0.0, "C4", 0.1f, 1.0f, seed);
    Play(out, Thump(0.6f, 0.15f), 0.0, "F#2", 0.03f, 1.0f, seed + 1);
    Patch spark;
    spark.wave = Waveform::Square;
    spark.gain = 0.12f;
    spark.envelope = Adsr{0.001f, 0.08f, 0.0f, 0.02f};
    spark.glideSemitones = 12.0f;
    spark.glideTime = 0.08f;
    spark.filtered = true;
    spark.cutoffHz = 3000.0f;
    Play(out, spark, 0.01, "D6", 0.05f, 1.0f, seed + 2);
    return out;
}

// The storm breaks up: a last crack of thunder rolling away, and the sky clears in a run of bells.
SampleBuffer MakeStormOnDeath(std::uint64_t seed) {
    SampleBuffer out(1, 3.4, false);
    Patch crack;
    crack.noise = 1.0f;
    crack.gain = 0.8f;
    crack.envelope = Adsr{0.005f, 1.0f, 0.0f, 0.3f};
    crack.filtered = true;
    crack.cutoffHz = 3000.0f;
    crack.cutoffEndHz = 200.0f;
    crack.cutoffTime = 0.8f;
    Play(out, crack, 0.0, "C4", 0.3f, 1.0f, seed);
    out.Mix(ThunderRoll(1.8, 0.05f, 200.0f, seed + 1), 0.0, 1.4f);
    Patch bell = Bell();
    const std::array<const char*, 4> clearing = {"C6", "E6", "G6", "C7"};
    for (std::size_t i = 0; i < clearing.size(); ++i) {
        Play(out, bell, 0.45 + 0.08 * static_cast<double>(i), clearing[i], 0.1f, 0.45f, seed + 2 + i);
    }
    Aeon::Audio::ApplyReverb(out, Aeon::Audio::ReverbSettings{0.5f, 0.4f, 0.35f});
    return out;
}

// ---- The bank ----------------------------------------------------------------------------------------------------

using Maker = SampleBuffer (*)(std::uint64_t seed);

struct Recipe {
    SoundBankEntry entry;
    Maker make;
    double loopSeconds = 0.0; // a loop's length, known before it is made; every loop is stereo
};

// In the order of the sound settings' fields, with the volumes the sound settings play them at. The loudness each
// is heard at, played so: the music a bed under everything; the crowd and the storm behind it; the sounds that come
// often (every pearl, every button, the bird's call) soft; offers a little above the music; rewards the loudest,
// some 6 dB over the music.
constexpr std::array<Recipe, 15> Recipes = {{
    {{"BackgroundMusic", true, 0.5f, -20.0f}, MakeBackgroundMusic, MusicLength},
    {{"HappyHumans", true, 0.6f, -23.0f}, MakeHappyHumans, CrowdLength},
    {{"PearlEarning", false, 0.4f, -23.0f}, MakePearlEarning},
    {{"BirdQuack", false, 0.8f, -20.0f}, MakeBirdQuack},
    {{"StormThunder", true, 0.7f, -22.0f}, MakeStormLoop, StormLength},
    {{"StormOnTap", false, 0.8f, -18.0f}, MakeStormOnTap},
    {{"StormOnDeath", false, 0.9f, -15.0f}, MakeStormOnDeath},
    {{"RulerIconAppearance", false, 0.8f, -17.0f}, MakeRulerIconAppearance},
    {{"X2IconAppearance", false, 0.8f, -17.0f}, MakeX2IconAppearance},
    {{"X2Apply", false, 0.9f, -15.0f}, MakeX2Apply},
    {{"BuildingUnlocked", false, 0.9f, -15.0f}, MakeBuildingUnlocked},
    {{"BuildingBought", false, 0.9f, -16.0f}, MakeBuildingBought},
    {{"WindowOpening", false, 0.6f, -19.0f}, MakeWindowOpening},
    {{"WindowCelebrationOpening", false, 0.9f, -14.0f}, MakeWindowCelebrationOpening},
    {{"UpgradeButtonClick", false, 0.7f, -19.0f}, MakeUpgradeButtonClick},
}};

constexpr std::array<SoundBankEntry, Recipes.size()> MakeEntries() {
    std::array<SoundBankEntry, Recipes.size()> entries{};
    for (std::size_t i = 0; i < Recipes.size(); ++i) {
        entries[i] = Recipes[i].entry;
    }
    return entries;
}

constexpr std::array<SoundBankEntry, Recipes.size()> EntryTable = MakeEntries();

std::shared_ptr<const AudioClip> Make(std::size_t index, std::uint64_t bankSeed) {
    const Recipe& recipe = Recipes[index];
    SampleBuffer buffer = recipe.make(Aeon::Audio::DeriveSeed(bankSeed, index));
    Aeon::Audio::RemoveDc(buffer);
    if (!recipe.entry.loops) {
        // Cut the last inaudible whisper (below -65 dB of the peak) so that the clip ends when it is heard to.
        buffer.TrimTail(buffer.Peak() * 0.0006f, 0.02);
    }
    // Made as loud as it is to be heard at its volume, and never past the headroom.
    const float heard =
        SoundBank::HeardLoudness(Aeon::Audio::MeasureLoudness(buffer.Data(), buffer.Channels()), recipe.entry.loops);
    const float wanted = recipe.entry.loudness - 20.0f * std::log10(recipe.entry.volume);
    const float peak = buffer.Peak();
    if (peak > 0 && heard > -150.0f) buffer.Scale(std::min(std::pow(10.0f, (wanted - heard) / 20.0f), Headroom / peak));
    return std::make_shared<const AudioClip>(buffer.ToClip(std::string(recipe.entry.name)));
}

} // namespace

SoundBank::SoundBank(std::uint64_t seed) {
    _clips.reserve(Recipes.size());
    for (std::size_t i = 0; i < Recipes.size(); ++i) {
        _clips.push_back(Make(i, seed));
    }
}

std::shared_ptr<const AudioClip> SoundBank::MakeClip(std::string_view name, std::uint64_t seed) {
    for (std::size_t i = 0; i < Recipes.size(); ++i) {
        if (Recipes[i].entry.name == name) {
            return Make(i, seed);
        }
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundBank::MakeSilentClip(std::string_view name, std::uint64_t seed) {
    for (const Recipe& recipe : Recipes) {
        if (recipe.entry.name != name) continue;
        // A one-shot's length depends on where its tail fades out, so it is made for real (they are short).
        if (!recipe.entry.loops) return MakeClip(name, seed);
        const auto frames =
            static_cast<std::size_t>(std::max<long long>(1, std::llround(recipe.loopSeconds * ClipSampleRate)));
        return std::make_shared<const AudioClip>(AudioClip::Silent(std::string(name), 2, frames));
    }
    return nullptr;
}

std::span<const SoundBankEntry> SoundBank::Entries() {
    return EntryTable;
}

const SoundBankEntry* SoundBank::FindEntry(std::string_view name) {
    for (const SoundBankEntry& entry : EntryTable) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundBank::Find(std::string_view name) const {
    for (const auto& clip : _clips) {
        if (clip->Name() == name) {
            return clip;
        }
    }
    return nullptr;
}

} // namespace Tessel::Aeonfold
