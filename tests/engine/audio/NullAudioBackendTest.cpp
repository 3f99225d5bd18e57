/*
 * Drives the silent backend through a clock the tests move by hand, so that timing is exact and
 * needs no sound device. Clips are loaded for an id, played for a voice id, and the effects are
 * read back from the event list and from IsPlaying. Advance and Update both move the clock, which
 * stamps the events and ends one-shots.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/NullAudioBackend.h"

using namespace Aeon::Audio;

TEST(NullAudioBackend, RecordsPlaysAndStopsInOrder) {
    NullAudioBackend backend;
    const ClipId tone = backend.LoadClip(AudioTest::Tone("Tone", 0.5));
    const ClipId music = backend.LoadClip(AudioTest::Tone("Music", 2.0));

    const VoiceId first = backend.Play(tone, 0.8f, false);
    backend.Advance(0.1);
    const VoiceId second = backend.Play(music, 1.5f, true);
    backend.Stop(second);
    backend.Stop(second); // stopping twice records once

    // Two plays and one effective stop make three events. Their times come from the hand-moved
    // clock, so the second play is stamped 0.1, however long the test really takes.
    const std::vector<AudioEvent>& events = backend.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, AudioEventKind::Play);
    EXPECT_EQ(events[0].clipName, "Tone");
    EXPECT_FLOAT_EQ(events[0].volume, 0.8f);
    EXPECT_FALSE(events[0].loop);
    EXPECT_EQ(events[0].voice, first);
    EXPECT_DOUBLE_EQ(events[0].time, 0.0);

    EXPECT_EQ(events[1].kind, AudioEventKind::Play);
    EXPECT_EQ(events[1].clipName, "Music");
    EXPECT_FLOAT_EQ(events[1].volume, 1.0f) << "volumes are clamped to 0..1";
    EXPECT_TRUE(events[1].loop);
    EXPECT_DOUBLE_EQ(events[1].time, 0.1);

    EXPECT_EQ(events[2].kind, AudioEventKind::Stop);
    EXPECT_EQ(events[2].voice, second);
    EXPECT_NE(first, second);
    // Sequence numbers rise by one per recorded event, so the ignored second Stop must not use up
    // a number.
    EXPECT_EQ(events[0].sequence + 1, events[1].sequence);
    EXPECT_EQ(events[1].sequence + 1, events[2].sequence);

    EXPECT_TRUE(backend.IsPlaying(first));
    EXPECT_FALSE(backend.IsPlaying(second));
}

TEST(NullAudioBackend, OneShotsEndWithTheirClipLoopsDoNot) {
    NullAudioBackend backend;
    const ClipId tone = backend.LoadClip(AudioTest::Tone("Tone", 0.5));
    const VoiceId once = backend.Play(tone, 1.0f, false);
    const VoiceId looped = backend.Play(tone, 1.0f, true);

    // The clip lasts 0.5 s: at 0.49 the one-shot still sounds, and the next 0.02 takes the clock
    // to 0.51, past its end.
    backend.Advance(0.49);
    EXPECT_TRUE(backend.IsPlaying(once));
    backend.Update(0.02); // the frame update moves the clock the same way
    EXPECT_FALSE(backend.IsPlaying(once));
    EXPECT_EQ(backend.Count(AudioEventKind::Finish, "Tone"), 1);

    backend.Advance(100.0);
    EXPECT_TRUE(backend.IsPlaying(looped));
    // The finished one-shot must leave the voice list, which then holds the loop alone.
    EXPECT_EQ(backend.Voices().size(), 1u);
}

TEST(NullAudioBackend, LoadsEachClipOnceAndRefusesWhatItDoesNotKnow) {
    NullAudioBackend backend;
    const auto clip = AudioTest::Tone("Tone", 0.1);
    const ClipId id = backend.LoadClip(clip);
    EXPECT_EQ(backend.LoadClip(clip), id);
    EXPECT_NE(backend.LoadClip(AudioTest::Tone("Tone", 0.1)), id) << "another clip of the same name is another clip";
    EXPECT_EQ(backend.LoadClip(nullptr), NoClip);

    EXPECT_EQ(backend.Play(NoClip, 1.0f, false), NoVoice);
    // An id that was not handed out is refused like NoClip. Refused plays, and calls on unknown
    // voices, must leave no event behind.
    EXPECT_EQ(backend.Play(id + 100, 1.0f, false), NoVoice);
    backend.Stop(12345);
    backend.SetVolume(12345, 0.5f);
    EXPECT_TRUE(backend.Events().empty());
}

TEST(NullAudioBackend, KeepsTheNewestEventsWithinItsLimit) {
    // The clock stands still during the 50 plays, so no Finish events mix in and the last play has
    // sequence 50.
    NullAudioBackend backend(8);
    const ClipId tone = backend.LoadClip(AudioTest::Tone("Tone", 0.1));
    for (int i = 0; i < 50; ++i) {
        backend.Play(tone, 1.0f, false);
    }
    // The size is bounded rather than fixed, which lets the backend drop several old events at
    // once. What is left must still be an unbroken run ending at 50.
    ASSERT_LE(backend.Events().size(), 8u);
    EXPECT_EQ(backend.Events().back().sequence, 50u);
    for (std::size_t i = 1; i < backend.Events().size(); ++i) {
        EXPECT_EQ(backend.Events()[i].sequence, backend.Events()[i - 1].sequence + 1);
    }
}
