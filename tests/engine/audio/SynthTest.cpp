/*
 * Tests the synthesiser from its parts up to finished clips: noise, oscillators, envelopes and
 * filters first, then notes rendered into buffers, the note and step parsers, and the conversion
 * to 16-bit samples. Expected values are mostly worked out from the maths or from a second way of
 * making the same sound. Looping buffers get special care, because notes and effects that run past
 * the end must come round to the start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ClipLevels.h"
#include "engine/audio/Synth.h"

using namespace Aeon::Audio;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Takes the root mean square from the given index to the end, so a caller can skip a filter's
// start-up. The index must lie before the end, because the mean divides by the number of samples
// left.
float Rms(const std::vector<float>& samples, std::size_t from = 0) {
    double sum = 0.0;
    for (std::size_t i = from; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size() - from)));
}

} // namespace

TEST(Synth, SameSeedSameSoundOtherSeedOtherSound) {
    NoiseSource a(7);
    NoiseSource b(7);
    NoiseSource c(8);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        // The sources a and b are drawn once each per round, which keeps them in step. The range
        // is half open: -1 may occur, 1 may not.
        const float x = a.White();
        ASSERT_EQ(x, b.White());
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        differences += x != c.White() ? 1 : 0;
    }
    // Different seeds may still give the same value now and then, so up to nine matches in 1000
    // are tolerated.
    EXPECT_GT(differences, 990);
    EXPECT_NE(DeriveSeed(7, 0), DeriveSeed(7, 1));
    EXPECT_NE(DeriveSeed(7, 0), DeriveSeed(8, 0));

    Patch hiss;
    // The noise share gives the seed something to change. The first two renders must agree in
    // every sample, and the third, with seed 43, must not.
    hiss.noise = 0.5f;
    hiss.wave = Waveform::Saw;
    SampleBuffer first(2, 0.5, false);
    SampleBuffer second(2, 0.5, false);
    SampleBuffer other(2, 0.5, false);
    RenderNote(first, hiss, 0.01, 300.0f, 0.2f, 1.0f, 42);
    RenderNote(second, hiss, 0.01, 300.0f, 0.2f, 1.0f, 42);
    RenderNote(other, hiss, 0.01, 300.0f, 0.2f, 1.0f, 43);
    EXPECT_EQ(first.Data(), second.Data());
    EXPECT_NE(first.Data(), other.Data());
}

TEST(Synth, SineMatchesTheMathLibrary) {
    float worst = 0.0f;
    // Phase is counted in whole turns. The step does not divide a turn evenly, so each turn is
    // sampled at slightly different places, about 8200 in all. Half of them are negative, where
    // wrapping by cutting off the fraction would go wrong.
    for (double phase = -3.0; phase < 3.0; phase += 0.000731) {
        worst = std::max(worst, std::abs(SineOfPhase(phase) - static_cast<float>(std::sin(2.0 * Pi * phase))));
    }
    EXPECT_LT(worst, 2e-6f);
}

TEST(Synth, OscillatorsRunAtTheirFrequencyAndStayInRange) {
    struct Case {
        Waveform wave;
        const char* name;
    };
    for (const Case& c : {Case{Waveform::Sine, "sine"}, Case{Waveform::Triangle, "triangle"},
                          Case{Waveform::Saw, "saw"}, Case{Waveform::Square, "square"}}) {
        SCOPED_TRACE(c.name);
        Oscillator sampleBySample(c.wave);
        Oscillator blockwise(c.wave);
        // One second of samples makes the number of upward zero crossings equal to the frequency
        // in hertz.
        std::vector<float> samples(ClipSampleRate);
        std::vector<float> blocks(ClipSampleRate);
        for (float& s : samples) {
            s = sampleBySample.Next(441.0f);
        }
        for (std::size_t i = 0; i < blocks.size(); i += 32) {
            // The length 44100 is not a multiple of 32: after 1378 full blocks four samples
            // remain, and the minimum keeps the last call inside the vector.
            blockwise.Render(&blocks[i], static_cast<int>(std::min<std::size_t>(32, blocks.size() - i)), 441.0f);
        }
        EXPECT_NEAR(samples[0], 0.0f, 0.02f) << "every waveform starts at zero";
        int rising = 0;
        float peak = 0.0f;
        float worstDifference = 0.0f;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            // Counting from below zero to zero or above takes a sample of exactly zero once, not
            // twice.
            rising += samples[i - 1] < 0.0f && samples[i] >= 0.0f ? 1 : 0;
            peak = std::max(peak, std::abs(samples[i]));
            worstDifference = std::max(worstDifference, std::abs(samples[i] - blocks[i]));
        }
        // The wave starts at zero with nothing before it, so its first rise is not counted, and
        // rounding may move the last one over the end. Hence the tolerance of one.
        EXPECT_NEAR(rising, 441, 1);
        EXPECT_LE(peak, 1.1f);
        EXPECT_GT(peak, 0.9f);
        EXPECT_LT(worstDifference, 1e-3f) << "block rendering is the same waveform";
    }
}

TEST(Synth, EnvelopeFollowsAttackDecaySustainRelease) {
    // The values are attack, decay, sustain level and release. The attack is straight, so 0.05 s
    // into 0.1 s gives 0.5, and from 0.3 s the level holds at 0.5.
    const Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
    struct Point {
        float time;
        // The gate is the moment the note is let go, measured from its start like the time.
        float gate;
        float level;
    };
    const Point points[] = {
        {-0.1f, 1.0f, 0.0f},
        {0.0f, 1.0f, 0.0f},
        {0.05f, 1.0f, 0.5f},
        {0.1f, 1.0f, 1.0f},
        {0.3f, 1.0f, 0.5f},
        {0.8f, 1.0f, 0.5f},
        {1.0f, 1.0f, 0.5f},
        {1.2f, 1.0f, 0.125f},
        {1.4f, 1.0f, 0.0f},
        {5.0f, 1.0f, 0.0f},
        // Let go during the attack: the release starts from where the attack had got to.
        {0.05f, 0.05f, 0.5f},
        {0.25f, 0.05f, 0.125f},
        {0.45f, 0.05f, 0.0f},
    };
    // The release falls as a square, not a line: at 1.2 s, halfway through its 0.4 s, the level is
    // 0.5 * 0.5 * 0.5 = 0.125, where a line would give 0.25.
    for (const Point& p : points) {
        EXPECT_NEAR(env.Level(p.time, p.gate), p.level, 1e-5f) << "t=" << p.time << " gate=" << p.gate;
    }
    // The full length is the gate plus the release, 1.0 + 0.4.
    EXPECT_FLOAT_EQ(env.Length(1.0f), 1.4f);

    const Adsr pluck{0.01f, 0.2f, 0.0f, 0.1f};
    EXPECT_FLOAT_EQ(pluck.AudibleLength(2.0f), 0.21f) << "a percussive note is over when its decay is";
    // Let go at 0.1 s, the note ends with its release at 0.1 + 0.1 = 0.2 s, just before the decay
    // would have ended at 0.21 s.
    EXPECT_FLOAT_EQ(pluck.AudibleLength(0.1f), 0.2f);
}

TEST(Synth, FiltersPassAndStopWhereTheyShould) {
    // A tone is sent through at the cutoff or a factor of ten away from it, and the gain must fall
    // in the given range. The band pass may let through 0.15 rather than 0.02, since a two-pole
    // band pass falls off only half as steeply on each side as a two-pole low or high pass.
    struct Case {
        FilterMode mode;
        float cutoff;
        float toneHz;
        float minGain;
        float maxGain;
    };
    const Case cases[] = {
        {FilterMode::LowPass, 1000.0f, 100.0f, 0.95f, 1.05f},    {FilterMode::LowPass, 1000.0f, 10000.0f, 0.0f, 0.02f},
        {FilterMode::HighPass, 1000.0f, 10000.0f, 0.95f, 1.05f}, {FilterMode::HighPass, 1000.0f, 100.0f, 0.0f, 0.02f},
        {FilterMode::BandPass, 1000.0f, 1000.0f, 0.95f, 1.05f},  {FilterMode::BandPass, 1000.0f, 100.0f, 0.0f, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " tone " << c.toneHz);
        SampleBuffer buffer(1, 0.5, false);
        Oscillator tone(Waveform::Sine);
        for (std::size_t i = 0; i < buffer.Frames(); ++i) {
            buffer.Set(i, 0, tone.Next(c.toneHz));
        }
        // Only the second half is measured, when the filter's response to the sudden start has
        // died down. This has to happen before ApplyFilter, which overwrites the buffer.
        const float before = Rms(buffer.Data(), buffer.Frames() / 2);
        ApplyFilter(buffer, c.mode, c.cutoff);
        const float gain = Rms(buffer.Data(), buffer.Frames() / 2) / before;
        EXPECT_GE(gain, c.minGain);
        EXPECT_LE(gain, c.maxGain);
    }
}

TEST(Synth, RemoveDcTakesOutAnOffsetAndKeepsTheSound) {
    SampleBuffer buffer(2, 1.0, true);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        const float v = 0.5f * static_cast<float>(std::sin(2.0 * Pi * 441.0 * static_cast<double>(i) / ClipSampleRate));
        // The channels get different offsets, so each needs its own correction. Taking their
        // common mean of 0.05 from both would leave 0.25 and -0.25.
        buffer.Set(i, 0, v + 0.3f);
        buffer.Set(i, 1, v - 0.2f);
    }
    RemoveDc(buffer);
    const ClipLevels levels = MeasureClip(buffer.ToClip("Tone"));
    EXPECT_LT(levels.dcOffset, 1e-4f);
    // A sine of amplitude 0.5 has an RMS of about 0.354, which shows that the tone itself kept its
    // level.
    EXPECT_NEAR(levels.rms, 0.5f / std::sqrt(2.0f), 0.01f);
    EXPECT_TRUE(SeamIsSmooth(levels));
}

TEST(Synth, LoopsWrapWhatRunsPastTheirEndAndOneShotsDropIt) {
    Patch tone;
    // With full sustain the note stays at its peak between two 0.01 s ramps, and the gate of 0.29
    // s plus the release makes it 0.3 s long.
    tone.envelope = Adsr{0.01f, 0.0f, 1.0f, 0.01f};
    SampleBuffer loop(1, 1.0, true);
    SampleBuffer once(1, 1.0, false);
    // A note from 0.9 s to 1.2 s: its last 0.2 s belongs to the start of a loop.
    RenderNote(loop, tone, 0.9, 441.0f, 0.29f, 1.0f, 1);
    RenderNote(once, tone, 0.9, 441.0f, 0.29f, 1.0f, 1);
    // Finds the peak between two times in seconds, on the first channel only.
    auto loudest = [](const SampleBuffer& b, double from, double to) {
        float peak = 0.0f;
        for (std::size_t i = static_cast<std::size_t>(from * ClipSampleRate);
             i < static_cast<std::size_t>(to * ClipSampleRate); ++i) {
            peak = std::max(peak, std::abs(b.Get(i, 0)));
        }
        return peak;
    };
    // The windows keep clear of the ramps. In the loop the wrapped part fills 0 to 0.2 s, then
    // nothing sounds until 0.9 s, while the one-shot must be silent right up to the note.
    EXPECT_GT(loudest(loop, 0.05, 0.15), 0.9f);
    EXPECT_LT(loudest(loop, 0.25, 0.85), 1e-6f);
    EXPECT_LT(loudest(once, 0.0, 0.85), 1e-6f);
    EXPECT_GT(loudest(once, 0.92, 1.0), 0.9f);
}

TEST(Synth, ALoopIsOnePeriodOfItsOwnEndlessRepetition) {
    // What makes a loop seamless: played over and over it must sound exactly like the same music played on and on.
    // So a loop rendered with notes crossing its end, a filter, an echo, a reverb and the offset removal must
    // match one period from the middle of a long one-shot that repeats the same notes.
    const double period = 1.5;
    auto render = [&](SampleBuffer& out, int repeats) {
        Patch pad;
        pad.envelope = Adsr{0.2f, 0.2f, 0.8f, 0.5f};
        Patch tick;
        tick.noise = 1.0f;
        tick.envelope = Adsr{0.001f, 0.05f, 0.0f, 0.01f};
        for (int r = 0; r < repeats; ++r) {
            // Gate and release carry the pad from 1.0 s to 2.3 s, which is 0.8 s into the next
            // period.
            RenderNote(out, pad, r * period + 1.0, 220.0f, 0.8f, 0.5f, 1); // rings on past the period's end
            // The seed is the same in each repeat. With a changing seed the noise would differ
            // from period to period, and no single period could match the loop.
            RenderNote(out, tick, r * period + 0.2, 1000.0f, 0.05f, 0.5f, 2);
        }
        ApplyFilter(out, FilterMode::LowPass, 2000.0f);
        ApplyEcho(out, 0.3, 0.4f, 0.3f, true);
        ApplyReverb(out, ReverbSettings{});
        RemoveDc(out);
    };
    SampleBuffer loop(2, period, true);
    render(loop, 1);
    SampleBuffer endless(2, 6 * period, false);
    render(endless, 6);

    // The fifth of the six periods is compared. Four periods before it let the echo and reverb
    // tails build up to their steady state, and one after it keeps the buffer's end away.
    const std::size_t offset = 4 * loop.Frames();
    float worst = 0.0f;
    for (std::size_t i = 0; i < loop.Frames(); ++i) {
        for (int c = 0; c < 2; ++c) {
            worst = std::max(worst, std::abs(loop.Get(i, c) - endless.Get(offset + i, c)));
        }
    }
    // The limit scales with the peak, so it means about 66 dB below the loudest sample whatever
    // the level of the music.
    EXPECT_LT(worst, 5e-4f * endless.Peak());
    EXPECT_TRUE(SeamIsSmooth(MeasureClip(loop.ToClip("Loop"))));

    // The same sound made as a one-shot is missing the tail at its start, and its seam clicks.
    SampleBuffer once(2, period, false);
    render(once, 1);
    EXPECT_FALSE(SeamIsSmooth(MeasureClip(once.ToClip("Once"))));
}

TEST(Synth, NotesLandOnTheirBeats) {
    Patch click;
    click.envelope = Adsr{0.001f, 0.01f, 0.0f, 0.001f};
    SampleBuffer buffer(1, 3.0, false);
    // The rest of two beats at half a second each puts the note at frame 44100.
    RenderNotes(buffer, click, ParseNotes("r:2 A4:1"), 120.0, 1);
    std::size_t first = 0;
    // The bounds test comes first, so a buffer without any sound ends the search at its last frame
    // and fails the check below instead of reading past the end.
    while (first < buffer.Frames() && buffer.Get(first, 0) == 0.0f) {
        ++first;
    }
    EXPECT_NEAR(static_cast<double>(first), ClipSampleRate * 1.0, 2.0) << "beat 2 at 120 bpm is one second in";
}

TEST(Synth, ParsesNoteNamesAndLines) {
    // Numbers are (octave + 1) * 12 plus the semitone above C, so F#3 is 48 + 6 = 54, Bb2 is 36 +
    // 10 = 46 and C-1 is 0.
    EXPECT_EQ(NoteNumber("C4"), 60.0f);
    EXPECT_EQ(NoteNumber("A4"), 69.0f);
    EXPECT_EQ(NoteNumber("F#3"), 54.0f);
    EXPECT_EQ(NoteNumber("Bb2"), 46.0f);
    EXPECT_EQ(NoteNumber("C-1"), 0.0f);
    EXPECT_FLOAT_EQ(MidiToHz(NoteNumber("A4")), 440.0f);
    for (const char* bad : {"H4", "C", "Cx4", "c4", "C#", "", "C123"}) {
        EXPECT_THROW(NoteNumber(bad), std::invalid_argument) << bad;
    }

    // Counting starts at beat 4. E5 and G5 take one beat each, the bar line takes no time, the
    // rest of half a beat moves on to 6.5, and the chord's two beats put A4 at 8.5.
    const std::vector<Note> notes = ParseNotes("E5:1 G5 | r:0.5 C4+E4+G4:2@0.5 A4", 4.0);
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_DOUBLE_EQ(notes[0].beat, 4.0);
    EXPECT_DOUBLE_EQ(notes[1].beat, 5.0);
    EXPECT_DOUBLE_EQ(notes[1].beats, 1.0) << "a note without a length keeps the previous one";
    for (int i = 2; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(notes[i].beat, 6.5) << "a chord's notes start together";
        EXPECT_DOUBLE_EQ(notes[i].beats, 2.0);
        EXPECT_FLOAT_EQ(notes[i].velocity, 0.5f);
    }
    EXPECT_EQ(notes[4].midi, 67.0f);
    EXPECT_DOUBLE_EQ(notes[5].beat, 8.5);
    // Unlike the length, the velocity after @ is not carried on to the next note.
    EXPECT_FLOAT_EQ(notes[5].velocity, 1.0f);

    for (const char* bad : {"E5:x", "E5:0", "Q5:1", "E5@loud", "E5+:1"}) {
        try {
            // A valid note goes first, so the message has to single out the bad token. Reaching
            // the line after this call means nothing was thrown.
            ParseNotes(std::string("C4 ") + bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << "the error names the token: " << e.what();
        }
    }

    // Each x, X or dot is one step of half a beat, while spaces and bars take none. The hits are
    // steps 0, 2 and 6, so beats 0, 1 and 3; a capital is the louder hit.
    const std::vector<Note> steps = ParseSteps("x.X. | ..x", 0.5, 36.0f);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_DOUBLE_EQ(steps[0].beat, 0.0);
    EXPECT_DOUBLE_EQ(steps[1].beat, 1.0);
    EXPECT_DOUBLE_EQ(steps[2].beat, 3.0);
    EXPECT_FLOAT_EQ(steps[0].velocity, 0.6f);
    EXPECT_FLOAT_EQ(steps[1].velocity, 1.0f);
    EXPECT_THROW(ParseSteps("x-x", 0.5, 36.0f), std::invalid_argument);
}

TEST(Synth, BufferMixesPansAndBecomesAClip) {
    SampleBuffer mono(1, 0.01, false);
    for (std::size_t i = 0; i < mono.Frames(); ++i) {
        mono.Set(i, 0, 1.0f);
    }
    SampleBuffer stereo(2, 0.02, true);
    stereo.Mix(mono, 0.015, 1.0f, -1.0f); // hard left, running over the loop's end
    EXPECT_NEAR(stereo.Get(stereo.Frames() - 1, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(stereo.Get(stereo.Frames() - 1, 1), 0.0f, 1e-6f);
    // The mono sound has 441 frames and starts about 220 before the end of the 882-frame loop. The
    // other 220 or so wrap round, so frame 100 is covered and frame 300 is not.
    EXPECT_NEAR(stereo.Get(100, 0), 1.0f, 1e-6f) << "wrapped round to the start";
    EXPECT_NEAR(stereo.Get(300, 0), 0.0f, 1e-6f);

    SampleBuffer centre(2, 0.01, false);
    centre.AddPanned(0, 1.0f, 0.0f);
    // Panning keeps the power constant: in the centre each side gets the square root of a half,
    // and the squares add up to one.
    EXPECT_NEAR(centre.Get(0, 0), std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(centre.Get(0, 1), std::sqrt(0.5f), 1e-6f);

    SampleBuffer levels(1, 0.001, false);
    levels.Set(0, 0, 2.0f);
    levels.Set(1, 0, -2.0f);
    levels.Set(2, 0, 0.5f);
    levels.Set(3, 0, -0.5f);
    const AudioClip clip = levels.ToClip("Levels");
    // Values beyond full scale are clamped to 32767 on both sides, so -32768 does not appear. Half
    // of 32767 is 16383.5, which rounds away from zero to 16384 in both signs.
    EXPECT_EQ(clip.Sample(0, 0), 32767);
    EXPECT_EQ(clip.Sample(1, 0), -32767);
    EXPECT_EQ(clip.Sample(2, 0), 16384);
    EXPECT_EQ(clip.Sample(3, 0), -16384);
    levels.NormalizePeak(0.5f);
    EXPECT_FLOAT_EQ(levels.Peak(), 0.5f);
}

TEST(Synth, TrimTailEndsAOneShotWhereItFallsSilent) {
    SampleBuffer buffer(1, 1.0, false);
    Oscillator tone(Waveform::Sine);
    for (std::size_t i = 0; i < ClipSampleRate / 10; ++i) {
        buffer.Set(i, 0, tone.Next(441.0f));
    }
    // The tone fills the first 0.1 s. The cut leaves a further 0.01 s after the last sample above
    // the threshold, which makes 0.11 s.
    buffer.TrimTail(0.001f, 0.01);
    EXPECT_NEAR(buffer.Seconds(), 0.11, 0.002);
    EXPECT_NEAR(buffer.Get(buffer.Frames() - 1, 0), 0.0f, 1e-6f);
}
