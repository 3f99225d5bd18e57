/*
 * Checks how a source turns its settings and calls into voices on a recording backend. The source
 * is given a clip, volume, loop and mute; the backend keeps the sounding voices and a list of
 * play, stop and finish events, and its clock moves only when a test calls Advance. Tests read the
 * voices for the present state and the events for what happened on the way, such as a restart that
 * a look at the voices alone would miss.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

using namespace Aeon::Audio;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Declared in the fixture, so it outlives the sources local to a test, which stop their voices
    // on it when they go away.
    NullAudioBackend backend;
    std::shared_ptr<const AudioClip> music = AudioTest::Tone("Music", 2.0);
    std::shared_ptr<const AudioClip> click = AudioTest::Tone("Click", 0.2);

    // The volume and start time of the clip's sounding voice; -1 when none sounds.
    float VolumeOf(std::string_view clip) const {
        const NullVoice* voice = backend.FindVoice(clip);
        // A muted voice has volume 0 and still sounds, so a missing one needs a value outside the
        // range of volumes.
        return voice ? voice->volume : -1.0f;
    }
    double StartOf(std::string_view clip) const {
        const NullVoice* voice = backend.FindVoice(clip);
        return voice ? voice->startTime : -1.0;
    }

    std::vector<AudioEventKind> Kinds() const {
        std::vector<AudioEventKind> kinds;
        for (const AudioEvent& e : backend.Events()) {
            kinds.push_back(e.kind);
        }
        return kinds;
    }
};

} // namespace

TEST_F(AudioSourceTest, PlayStartsTheClipAndPlayingAgainRestartsIt) {
    AudioSource source(backend);
    source.SetClip(music);
    source.SetVolume(0.6f);
    source.SetLoop(true);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    // 5 s is past the clip's 2 s, so the source still plays only because it loops.
    backend.Advance(5.0);
    EXPECT_TRUE(source.IsPlaying());
    source.Play();

    // Playing again stops the old voice before it starts the new one, so the two never overlap and
    // one voice is left.
    EXPECT_EQ(Kinds(), (std::vector<AudioEventKind>{AudioEventKind::Play, AudioEventKind::Stop, AudioEventKind::Play}));
    EXPECT_FLOAT_EQ(backend.Events().back().volume, 0.6f);
    EXPECT_TRUE(backend.Events().back().loop);
    EXPECT_DOUBLE_EQ(StartOf("Music"), 5.0) << "the restart begins from the start of the clip";
    EXPECT_EQ(backend.Voices().size(), 1u);
}

TEST_F(AudioSourceTest, WithoutLoopTheClipEndsByItself) {
    AudioSource source(backend);
    source.SetClip(click);
    source.Play();
    // The click lasts 0.2 s, so 0.3 s takes the clock past its end without any call to Stop.
    backend.Advance(0.3);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true); // taken by the next Play
    source.Play();
    backend.Advance(10.0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndUnmuteIsHeardAtOnce) {
    AudioSource source(backend);
    source.SetClip(music);
    source.SetLoop(true);
    source.SetVolume(0.7f);
    source.Play();
    backend.Advance(1.0);

    source.SetMute(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(VolumeOf("Music"), 0.0f);
    source.SetVolume(0.4f); // a volume change while muted stays silent
    EXPECT_FLOAT_EQ(VolumeOf("Music"), 0.0f);
    backend.Advance(3.0);

    source.SetMute(false);
    // The source keeps the volume set during the mute and applies it now: 0.4, not the 0.7 it
    // started with.
    EXPECT_FLOAT_EQ(VolumeOf("Music"), 0.4f);
    // The clock stands at 4 s here; a restart would have moved the start time from 0 to 4.
    EXPECT_DOUBLE_EQ(StartOf("Music"), 0.0) << "unmuting does not restart the loop";
    EXPECT_EQ(backend.Count(AudioEventKind::Play, "Music"), 1);
    EXPECT_EQ(backend.Count(AudioEventKind::Stop, "Music"), 0);

    // A source muted before it starts still starts, silently, and is heard when unmuted.
    AudioSource muted(backend);
    muted.SetMute(true);
    muted.SetClip(click);
    muted.Play();
    EXPECT_TRUE(muted.IsPlaying());
    EXPECT_FLOAT_EQ(VolumeOf("Click"), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsMixOverTheClipAtTheirScaledVolume) {
    AudioSource source(backend);
    source.SetClip(music);
    source.SetLoop(true);
    source.SetVolume(0.8f);
    source.Play();

    source.PlayOneShot(click, 0.5f);
    source.PlayOneShot(click, 2.0f);
    ASSERT_EQ(backend.Voices().size(), 3u);
    // The source's volume times the shot's scale: 0.8 * 0.5 = 0.4. The second shot would come to
    // 1.6 and is cut to 1.
    EXPECT_FLOAT_EQ(backend.Voices()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(backend.Voices()[2].volume, 1.0f) << "the scaled volume is capped at full";
    EXPECT_FALSE(backend.Voices()[1].loop);

    source.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(backend.Voices()[0].volume, 0.5f);
    // One-shots already sounding follow the source's volume and keep their own scale: 0.5 * 0.5 =
    // 0.25.
    EXPECT_FLOAT_EQ(backend.Voices()[1].volume, 0.25f);

    backend.Advance(0.5);
    EXPECT_EQ(backend.Count(AudioEventKind::Finish, "Click"), 2);
    EXPECT_TRUE(source.IsPlaying()) << "one-shots ending leave the clip playing";

    // A one-shot alone does not make the source count as playing, and Play leaves it sounding.
    AudioSource effects(backend);
    effects.PlayOneShot(click);
    EXPECT_FALSE(effects.IsPlaying());
    effects.SetClip(music);
    effects.Play();
    EXPECT_EQ(backend.Count(AudioEventKind::Stop, "Click"), 0);
}

TEST_F(AudioSourceTest, StopEndsEverythingAndSoDoesTheSourceGoingAway) {
    {
        AudioSource source(backend);
        source.SetClip(music);
        source.SetLoop(true);
        source.Play();
        source.PlayOneShot(click);
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_TRUE(backend.Voices().empty());

        // Left sounding on purpose: the end of this scope destroys the source, which has to
        // silence both the looping clip and the one-shot.
        source.Play();
        source.PlayOneShot(click);
        EXPECT_EQ(backend.Voices().size(), 2u);
    }
    EXPECT_TRUE(backend.Voices().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOneAndKeepingItChangesNothing) {
    AudioSource source(backend);
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    // Setting the same clip again must not interrupt it, so callers may repeat the call freely.
    source.SetClip(music);
    EXPECT_TRUE(source.IsPlaying());

    source.SetClip(click);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(backend.Count(AudioEventKind::Stop, "Music"), 1);
    EXPECT_EQ(backend.Count(AudioEventKind::Play, "Click"), 0) << "a new clip waits for Play";
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    AudioSource source(backend);
    source.Play();
    source.PlayOneShot(nullptr);
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // No event at all, not even a stop, so the calls without a clip never reached the backend.
    EXPECT_TRUE(backend.Events().empty());
}
